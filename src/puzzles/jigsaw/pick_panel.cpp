/*
 * Runs the column of spots and the motion of the pieces into, within and out of it. The panel's
 * Init makes the spots, and the handler's deal then fills them with shuffled pieces from index 0
 * on. A piece that goes home reports its spot id to the hub; on SpotsCorrectEvent the pieces
 * behind that spot each move up by one, which keeps the column free of gaps. When no spot holds a
 * piece, the panel raises the win. Each piece has a single motion handle, and a new motion first
 * kills the running one.
 */
#include "puzzles/jigsaw/pick_panel.h"

#include <string>
#include <utility>

#include "common_ui/vertical_slider.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/audio_facade.h"
#include "puzzles/jigsaw/board.h"

namespace zorvani::jigsaw {
namespace {

void PlayMove(int clip) {
    if (AudioFacade::Instance) AudioFacade::Instance->PlayMoveEffect(clip);
}
void PlayEffect(int clip) {
    if (AudioFacade::Instance) AudioFacade::Instance->PlaySoundEffect(clip);
}

}  // namespace

zv::RectTransform* Spot::Rt() const {
    return dynamic_cast<zv::RectTransform*>(transform());
}

// Passing null empties the spot, just as Clear does.
void Spot::SetIMoveable(IMoveableToSpot* moveable) {
    _spotMovible = moveable;
    _hasPiece = moveable != nullptr;
}

void Spot::Clear() {
    _spotMovible.reset();
    _hasPiece = false;
}

// Sends the piece on but leaves this spot's own record as it was, so the caller has to clear it
// afterwards.
void Spot::RequestMove(Spot* newSpot) {
    if (IMoveableToSpot* moveable = _spotMovible.get()) moveable->ChangeToSpotAndMove(newSpot);
}

// The parent at this moment is the board the piece was built under. It has to be noted before the
// deal moves the piece to a spot, because DropOnCorrect brings it back here.
void PieceMoveAnimations::Awake() {
    rt = dynamic_cast<zv::RectTransform*>(transform());
    _originalParent = transform()->parent();
}

void PieceMoveAnimations::ReScalePickPanel() {
    if (_scaleFactor > 0.76f)
        _scaleToPickPanel = SCALES[0];
    else if (_scaleFactor > 0.61f)
        _scaleToPickPanel = SCALES[1];
    else if (_scaleFactor > 0.51f)
        _scaleToPickPanel = SCALES[2];
    else
        _scaleToPickPanel = SCALES[3];
}

void PieceMoveAnimations::KillMotion() {
    _motion.Kill();
    // A punch killed halfway would leave the piece tilted, so the rotation is reset. Scale and
    // position stay, and the next motion carries on from them.
    transform()->set_localRotation(zv::Quaternion::identity());
}

void PieceMoveAnimations::MoveToPickPanel(zv::Transform* newParent) {
    zv::Transform* t = transform();
    _previousParent = t->parent();
    // Keeping the world position stops the piece from jumping; the flight then only has to bring
    // the local position to zero, the spot's own origin.
    t->SetParent(newParent, true);
    KillMotion();
    // The piece swells and wobbles from 0 s, flies from 0.45 to 0.8 s and shrinks to its panel
    // size from 0.55 to 0.9 s. DEAL_END_WAIT is 1.1 s, so the last piece has landed before the
    // deal is declared over.
    _motion =
        zv::Sequence::Create(this)
            .Append(zv::DOScale(t, 1.2f, 0.25f).SetEase(zv::EaseType::Linear))
            .Join(zv::DOPunchRotation(t, {45.f, 0.f, 0.f}, 0.35f, 5, 1.f))
            .Insert(0.45f,
                    zv::DOLocalMove(t, zv::Vector3::zero(), 0.35f).SetEase(zv::EaseType::Linear))
            .Insert(0.55f, zv::DOScale(t, _scaleToPickPanel, 0.35f));
}

void PieceMoveAnimations::PickPiece() {
    PlayMove(AudioFacade::CLIP_PICK);
    KillMotion();
    _held = true;
    zv::Transform* t = transform();
    // Remembered before the piece changes layer, since a wrong drop flies back to this parent.
    _previousParent = t->parent();
    if (PuzzleReferences* refs = PuzzleReferences::Instance.get())
        if (zv::GameObject* layer = refs->ParentGameplay()) t->SetParent(layer->transform(), true);
    _motion = zv::DOScale(t, 1.f, 0.15f).SetLink(this);
}

void PieceMoveAnimations::DropPieceError() {
    _held = false;
    KillMotion();
    zv::Transform* t = transform();
    if (zv::Transform* back = _previousParent.get()) t->SetParent(back, true);
    PlayEffect(AudioFacade::CLIP_WRONG_DROP);
    // The move takes 0.2 s and the scaling runs from 0.1 to 0.2 s, so both end together.
    _motion = zv::Sequence::Create(this)
                  .Append(zv::DOLocalMove(t, zv::Vector3::zero(), 0.2f)
                              .SetEase(zv::EaseType::Linear)
                              .OnStart([] { PlayEffect(AudioFacade::CLIP_RETURN); }))
                  .Insert(0.1f, zv::DOScale(t, _scaleToPickPanel, 0.1f));
}

// newPos is a world position. The flight takes 0.5 s; only then does the piece return to its
// original parent, and a swell of 0.25 s closes the sequence.
void PieceMoveAnimations::DropOnCorrect(zv::Vector3 newPos) {
    _held = false;
    _placed = true;
    KillMotion();
    PlayMove(AudioFacade::CLIP_CORRECT);
    // The panel is told at once, not after the flight, so the column can close up while the piece
    // is still on its way.
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get())
        hub->RequestMovePIecesPick(_spotId);
    zv::Transform* t = transform();
    _motion = zv::Sequence::Create(this)
                  .Append(zv::DOMove(t, newPos, 0.5f))
                  .Join(zv::DOScale(t, 1.f, 0.5f))
                  .AppendCallback([this, newPos] {
                      zv::Transform* self = transform();
                      if (zv::Transform* home = _originalParent.get()) {
                          self->SetParent(home, true);
                          // Exactly on the slot, so the picture meets its neighbours.
                          self->set_localPosition(home->InverseTransformPoint(newPos));
                      }
                  })
                  .Append(zv::DOPunchScale(t, {0.07f, 0.07f, 0.f}, 0.25f, 2, 1.f));
}

void PieceMoveAnimations::ChangeToSpotAndMove(Spot* spot) {
    if (!spot) return;
    // Spot and piece are linked before the held check, so a piece in the hand also owns its new
    // spot and later reports the right id.
    spot->SetIMoveable(this);
    _spotId = spot->Id();
    if (_held) {
        // In the child's hand: a wrong drop now returns to the new spot.
        _previousParent = spot->transform();
        return;
    }
    zv::Transform* t = transform();
    t->SetParent(spot->transform(), true);
    KillMotion();
    _motion =
        zv::Sequence::Create(this)
            .Append(zv::DOLocalMove(t, zv::Vector3::zero(), 0.3f).SetEase(zv::EaseType::InOutQuad))
            .Join(zv::DOScale(t, _scaleToPickPanel, 0.3f));
}

// Lays out amountSpots spots, so SetData has to come first; the default of 0 makes none.
void PickPanelFacade::Init() {
    _allSpots.clear();
    _won = false;
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get())
        _spotsToken = hub->SpotsCorrectEvent.Subscribe(this, [this](int i) { MoveAllSpots(i); });
    zv::RectTransform* panel = _pickPanelTransform.get();
    if (!panel || !_spotTemplate) {
        zv::Log("Jigsaw pick panel: no panel or spot template");
        return;
    }
    float y = startingPointY;
    for (int i = 0; i < amountSpots; ++i) {
        zv::GameObject* go = zv::Instantiate(_spotTemplate, panel);
        Spot* spot = go ? go->GetComponent<Spot>() : nullptr;
        if (!spot) {
            zv::Log("Jigsaw pick panel: the spot template has no spot");
            return;
        }
        go->set_name("Spot" + std::to_string(i));
        // Earlier spots draw over later ones, so the piece the help hand points at is on top.
        go->transform()->SetAsFirstSibling();
        // Even spots stand left and odd ones right. With the default values the heights are 80,
        // -20, -120 and so on.
        if (zv::RectTransform* r = spot->Rt())
            r->set_anchoredPosition({i % 2 == 0 ? -startingPointX : startingPointX, y});
        spot->SetId(i);
        _allSpots.emplace_back(spot);
        y -= distanceY;
    }
    // y is now one step below the last spot. Four spots with the default values end at 80 - 400 =
    // -320, which gives a panel height of 320.
    panel->set_sizeDelta({0.f, -y});
    if (VerticalSlider* slider = _sliderVertical.get()) slider->SetAlto(-y);
    ShowScrollButtons();
}

void PickPanelFacade::OnDestroy() {
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get())
        hub->SpotsCorrectEvent.Unsubscribe(_spotsToken);
}

// Without a slider, or with nothing left to scroll, the buttons are hidden.
void PickPanelFacade::ShowScrollButtons() {
    VerticalSlider* slider = _sliderVertical.get();
    const bool scrolls = slider && slider->alto() > 0.f;
    for (const zv::Ref<zv::GameObject>& button : _scrollButtons)
        if (button) button->SetActive(scrolls);
}

// Closes the gap at index. With four full spots and index 1, the piece of spot 2 goes to 1, that
// of 3 goes to 2, and spot 3 ends empty.
void PickPanelFacade::MoveAllSpots(int index) {
    const int count = static_cast<int>(_allSpots.size());
    if (index < 0 || index >= count) {
        zv::Log("Jigsaw pick panel has no spot " + std::to_string(index));
        return;
    }
    while (index < count) {
        Spot* spot = _allSpots[static_cast<std::size_t>(index)].get();
        Spot* next =
            index + 1 < count ? _allSpots[static_cast<std::size_t>(index + 1)].get() : nullptr;
        // The walk stops at the first empty spot or the end of the list. It relies on the filled
        // spots being packed from the front, as the deal and earlier calls leave them.
        if (!next || !next->HasPiece()) {
            if (spot) spot->Clear();
            break;
        }
        next->RequestMove(spot);
        // Only after the request, which reads the piece from this spot. The next round may fill it
        // again.
        next->Clear();
        ++index;
    }
    // The column is one step shorter now. The buttons read the slider's new height, so they are
    // updated after it.
    if (VerticalSlider* slider = _sliderVertical.get()) slider->Decrement(distanceY);
    ShowScrollButtons();
    CheckPieces();
}

void PickPanelFacade::CheckPieces() {
    if (_won) return;
    for (const zv::Ref<Spot>& spot : _allSpots)
        if (spot && spot->HasPiece()) return;
    // Set before the hub is called, so a check started from within the win finds it already
    // raised.
    _won = true;
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get()) hub->Win();
}

// The pieces close up towards the front, so the first spot is the one still filled as long as the
// column has a piece.
Spot* PickPanelFacade::GetSpotHelp() const {
    return _allSpots.empty() ? nullptr : _allSpots.front().get();
}

// The scale factor has to be set before ReScalePickPanel, which picks the panel size from it. Null
// pieces and pieces without animations are left out, so the list can be shorter than the board.
void PiecesMovementHandler::Init(const std::vector<zv::Ref<PieceUI>>& pieces) {
    if (PuzzleReferences* refs = PuzzleReferences::Instance.get())
        _spotProvider = zv::Ref<ISpotProvider>(refs->SpotProvider());
    _piecesMove.clear();
    for (const zv::Ref<PieceUI>& piece : pieces) {
        PieceMoveAnimations* move = piece ? piece->MoveAnimations() : nullptr;
        if (!move) continue;
        move->SetScaleFactor(piece->ScaleFactor());
        move->ReScalePickPanel();
        _piecesMove.emplace_back(move);
    }
}

// Each position i swaps with a random one from i to n - 1, possibly itself, so every order is
// equally likely. The bound n must be exclusive, as index n is past the end.
void PiecesMovementHandler::Shuffle() {
    const int n = static_cast<int>(_piecesMove.size());
    for (int i = 0; i < n - 1; ++i)
        std::swap(_piecesMove[static_cast<std::size_t>(i)],
                  _piecesMove[static_cast<std::size_t>(zv::Random::Range(i, n))]);
}

void PiecesMovementHandler::MoveToPickPanel() {
    StartRoutine(Deal());
}

zv::Routine PiecesMovementHandler::Deal() {
    Shuffle();
    co_await zv::Seconds(DEAL_WAIT);
    ISpotProvider* provider = _spotProvider.get();
    if (!provider) {
        zv::Log("Jigsaw deal: no pick panel");
        co_return;
    }
    const std::vector<zv::Ref<Spot>>& spots = provider->GetSpots();
    const int n = static_cast<int>(_piecesMove.size());
    const float interval = DealInterval(n);
    // Deals as many pieces as both lists allow; with more pieces than spots, the rest stay where
    // they are.
    for (int i = 0; i < n && i < static_cast<int>(spots.size()); ++i) {
        PieceMoveAnimations* piece = _piecesMove[static_cast<std::size_t>(i)].get();
        Spot* spot = spots[static_cast<std::size_t>(i)].get();
        if (piece && spot) {
            piece->MoveToPickPanel(spot->transform());
            // The link is set directly, because ChangeToSpotAndMove would replace the deal's
            // flight with its own short move.
            spot->SetIMoveable(piece);
            piece->SetSpotId(spot->Id());
        }
        co_await zv::Seconds(interval);
    }
    co_await zv::Seconds(DEAL_END_WAIT);
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get()) hub->EndMovePiecesToPickPanel();
}

}  // namespace zorvani::jigsaw
