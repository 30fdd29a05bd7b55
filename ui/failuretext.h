// The error box of a failed translation: a first sentence that says where
// it failed (a remote server over the network, this computer, or the
// program's own service), then the reason with the next step that helps.
#pragma once

#include <QString>

namespace tolkoran::ui {

struct PairState;

enum class FailureCause {
    Network,      // a remote server, reached over the network
    ThisComputer, // a pair this computer cannot translate, or its engine failed
    OwnService    // the program's translation service on this computer did not answer
};

// What a failed exchange's status is when no answer came.
constexpr int kNoAnswer = -1;

// The cause of a failed exchange with the service at `serviceHost`: `status`
// is the answer's status (0 when it had none), kNoAnswer when none came. A
// service elsewhere is reached over the network whatever it answers.
FailureCause CauseOf(int status, const QString& serviceHost);

QString FailureSentence(FailureCause cause);

// The reason for a pair this computer cannot translate, in the user's
// language: the Debian packages that bring it where they exist, and the
// settings file where a translation server is named; the server's own
// state when one has it.
QString NotHereReason(int pairIndex, const PairState& state);

// The service's settings file, with the user's configuration folder
// written out ($XDG_CONFIG_HOME, else ~/.config).
QString ServiceConfFile();

} // namespace tolkoran::ui
