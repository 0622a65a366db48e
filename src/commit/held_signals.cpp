// Signals held back while a report is committed and delivered once it is
// over.
#include "commit/held_signals.h"

#include <pthread.h>

#include <initializer_list>

HeldSignals::HeldSignals() {
    sigset_t held;
    sigfillset(&held);
    // Faults raised by the program itself cannot wait (and blocking them is
    // undefined); SIGKILL and SIGSTOP cannot be blocked at all.
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) {
        sigdelset(&held, fault);
    }
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
