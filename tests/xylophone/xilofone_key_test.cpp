#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/ui/text.h"
#include "xylophone_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(XylophoneTest, EachKeyShowsItsNoteNameInCapitals) {
    Open();
    ASSERT_NE(LocalizationManager::Instance.get(), nullptr);
    for (XilofonEnumNotes note : AllNotes()) {
        XilofoneKey* key = KeyOf(note);
        ASSERT_NE(key->_label.get(), nullptr);
        std::string id = "Notes_" + std::string(NoteName(note));
        std::string text = LocalizationManager::Instance->FindTextForId(id);
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        EXPECT_EQ(key->_label->text, text) << NoteName(note);
    }
}

}  // namespace
}  // namespace zorvani::testing
