// The win check of a puzzle game: one flag per piece, raised to a win when the report that
// makes the last flag true arrives. Leaves out what a report means: each game sends its own.
#pragma once

#include <vector>

#include "platform/core/event.h"

namespace zorvani {

class WinConditionChecker {
  public:
    zv::Event<> WinGameEvent;

    void Init(int amountPieces);
    // A report for an id outside the board is a diagnostic line and changes nothing. The win
    // is raised once: later reports while every flag stays true are not a second win.
    void OnPieceChange(int id, bool value);
    bool CheckAreAllCorrects() const;

    bool won() const { return _won; }
    const std::vector<bool>& flags() const { return _piecesAreCorrectGroup; }

  private:
    std::vector<bool> _piecesAreCorrectGroup;
    bool _won = false;
};

}  // namespace zorvani
