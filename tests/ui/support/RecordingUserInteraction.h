#pragma once
// The seam replaced for window tests: answers prompts and dialogs from queues and records every
// call; installs itself for its lifetime.

#include "ui/UserInteraction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace quillora::test {

class RecordingUserInteraction final : public UserInteraction {
public:
    struct Message {
        MessageKind kind;
        QString text;
    };

    RecordingUserInteraction();
    ~RecordingUserInteraction() override;
    RecordingUserInteraction(const RecordingUserInteraction &) = delete;
    RecordingUserInteraction &operator=(const RecordingUserInteraction &) = delete;

    void showMessage(MessageKind kind, const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<bool> askYesNo(const QString &text) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &proposedName,
                         const QString &filter) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString &text) override
    {
        clipboard = text;
        ++clipboardWrites;
    }
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return browserStarts;
    }
    // What openUrl answers: whether the desktop could start a program for the address.
    bool browserStarts = true;

    // Messages and questions in the order shown (questions have kind Confirm).
    QList<Message> messages;
    // Answers for the next questions, first first; when empty, defaultAnswer.
    QList<bool> answers;
    bool defaultAnswer = false;
    // Dismissals (Escape, the close box) for the next questions that can be dismissed, first
    // first; a question with no entry here takes its answer from answers.
    QList<bool> dismissals;
    // Chosen files for the next dialogs; when empty, the dialog is cancelled.
    QStringList openAnswers;
    QStringList saveAnswers;
    // The folders and proposed names the dialogs were opened with.
    QStringList dialogFolders;
    QStringList proposedNames;
    QString clipboard;
    int clipboardWrites = 0;
    QList<QUrl> opened;

    // The texts of the messages of one kind.
    QStringList texts(MessageKind kind) const;
    void clear();
};

} // namespace quillora::test
