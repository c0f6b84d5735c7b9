/*
 * Plays the user's part while window code runs: a test fills the answer queues beforehand, the
 * code under test calls the overrides, and the test then reads what they recorded. An answer is
 * taken off the front of its queue, so one entry serves one call, and an empty queue falls back to
 * a fixed reply.
 */
#include "support/RecordingUserInteraction.h"

namespace quillora::test {

RecordingUserInteraction::RecordingUserInteraction()
{
    SetInteraction(this);
}

RecordingUserInteraction::~RecordingUserInteraction()
{
    // Sets null, not whatever was set before the constructor ran, so two instances must not
    // overlap.
    SetInteraction(nullptr);
}

void RecordingUserInteraction::showMessage(MessageKind kind, const QString &text)
{
    messages.append({kind, text});
}

bool RecordingUserInteraction::confirm(const QString &text)
{
    messages.append({MessageKind::Confirm, text});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

std::optional<bool> RecordingUserInteraction::askYesNo(const QString &text)
{
    // A false entry is used up too: with dismissals {false, true} the first question goes on to
    // confirm and the second returns nullopt.
    if (!dismissals.isEmpty() && dismissals.takeFirst()) {
        messages.append({MessageKind::Confirm, text});
        return std::nullopt;
    }
    return confirm(text);
}

QString RecordingUserInteraction::openFileName(const QString &, const QString &folder, const QString &)
{
    dialogFolders << folder;
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString RecordingUserInteraction::saveFileName(const QString &, const QString &folder, const QString &proposedName,
                                               const QString &)
{
    dialogFolders << folder;
    proposedNames << proposedName;
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QStringList RecordingUserInteraction::texts(MessageKind kind) const
{
    QStringList out;
    for (const Message &m : messages)
        if (m.kind == kind)
            out << m.text;
    return out;
}

// Leaves defaultAnswer and browserStarts as the test set them.
void RecordingUserInteraction::clear()
{
    messages.clear();
    answers.clear();
    dismissals.clear();
    openAnswers.clear();
    saveAnswers.clear();
    dialogFolders.clear();
    proposedNames.clear();
    clipboard.clear();
    clipboardWrites = 0;
    opened.clear();
}

} // namespace quillora::test
