/*
 * Keeps one flag per piece and raises WinGameEvent once all are true. Init has to come first,
 * since until then every id is out of range.
 */
#include "puzzles/core/win_condition_checker.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace zorvani {

void WinConditionChecker::Init(int amountPieces) {
    _piecesAreCorrectGroup.assign(static_cast<std::size_t>(std::max(amountPieces, 0)), false);
    _won = false;
}

void WinConditionChecker::OnPieceChange(int id, bool value) {
    if (id < 0 || id >= static_cast<int>(_piecesAreCorrectGroup.size())) {
        zv::Log("Puzzle piece " + std::to_string(id) + " is not on the board");
        return;
    }
    _piecesAreCorrectGroup[static_cast<std::size_t>(id)] = value;
    if (_won || !CheckAreAllCorrects()) return;
    _won = true;
    WinGameEvent.Raise();
}

// True for an empty board too, but no report passes the range check there, so no win is raised.
bool WinConditionChecker::CheckAreAllCorrects() const {
    return std::all_of(_piecesAreCorrectGroup.begin(), _piecesAreCorrectGroup.end(),
                       [](bool flag) { return flag; });
}

}  // namespace zorvani
