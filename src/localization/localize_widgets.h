// Widgets that put a looked-up text or picture into the label or image on their object, on
// every enable and after every language change. Leaves out the lookups (LocalizationManager).
#pragma once

#include <memory>
#include <string>

#include "localization/localization_ids.h"
#include "localization/localization_manager.h"
#include "platform/core/gameobject.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace zorvani {

// T is the id list, U the component the resource goes into.
template <class T, class U>
class LocalizeResource : public zv::Behaviour, public ILocalized {
  public:
    explicit LocalizeResource(T id = T{}) : idList(id) {}

    // Scene data: the id shown. Its name is taken once, when the widget is created.
    T idList;

    // Stores `id` only: the widget keeps showing the id it was created with.
    void SetId(T id) { idList = id; }
    void SetLocalizedResource() override {}

    const std::string& id() const { return _id; }

  protected:
    void Awake() override {
        _id = std::string(NameOf(idList));
        _component = GetComponent<U>();
    }
    void OnEnable() override { SetLocalizedResource(); }

    std::string _id;
    zv::Ref<U> _component;
};

class LocalizeText : public LocalizeResource<LocalizationIds, zv::Text> {
  public:
    using LocalizeResource::LocalizeResource;
    void SetLocalizedResource() override;
};

class LocalizeRichText : public LocalizeResource<LocalizationIds, zv::RichText> {
  public:
    using LocalizeResource::LocalizeResource;
    void SetLocalizedResource() override;
};

class LocalizeImage : public LocalizeResource<LocalizationSpritesIds, zv::Image> {
  public:
    using LocalizeResource::LocalizeResource;
    void SetLocalizedResource() override;
};

}  // namespace zorvani
