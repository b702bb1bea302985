// The play-time timer a scene's controller stops before going back.
// Leaves out the timing and the event it sends: the timer component owns both.
#pragma once

namespace zorvani {

class ITimeable {
  public:
    virtual ~ITimeable() = default;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

}  // namespace zorvani
