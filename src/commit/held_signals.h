// The signals that would end the program, held back while a report is
// committed: a signal that arrives meanwhile takes effect, as the program
// had it set (ended, handled or ignored), once the commit is over, so that
// no signal leaves a temporary file or a half-written report. Only the mask
// of blocked signals changes, and only for the life of the object; no
// disposition is touched.
//
// The mask is the calling thread's: any other thread of the program must
// have these signals blocked already (or be gone) during a commit.
#pragma once

#include <signal.h>

class HeldSignals {
public:
    HeldSignals();   // blocks every signal that is not a fault of the program
    ~HeldSignals();  // restores the mask as it was
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous_;
};
