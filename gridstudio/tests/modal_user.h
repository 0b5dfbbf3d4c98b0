#pragma once
// Plays the pupil's part in the studio's real modal windows: answers each file
// dialog with the next planned choice and acknowledges each message box, keeping
// what the windows showed.
#include <gtest/gtest.h>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>
#include <deque>

#include "surface/modal.h"

namespace gridstudio::testing {

struct ShownDialog {
    QString objectName;
    QString defaultSuffix;
    QStringList nameFilters;
    bool confirmsOverwrite = false;
    QString shownFilter;  // the filter shown when the dialog opened
    QString chosen;       // what the dialog reported as its selected file
};

struct ShownMessage {
    QString title, text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class ModalUser {
public:
    static constexpr const char* kCancel = "";

    // The answers for the coming file dialogs: a path to choose, or kCancel.
    void plan(std::initializer_list<QString> choices) {
        for (const QString& path : choices) choices_.push_back({path, {}});
    }
    // A path to choose after choosing the filter of that description.
    void planWithFilter(const QString& path, const QString& filter) { choices_.push_back({path, filter}); }
    // The answer to the next question box («Да» or «Нет»).
    void planAnswer(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
    void install() {
        surface::setModalDriver([this](QWidget& window) { return answer(window); });
    }

    std::vector<ShownDialog> dialogs;
    std::vector<ShownMessage> messages;

private:
    int answer(QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            messages.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
            if (!(box->standardButtons() & QMessageBox::Yes)) return QMessageBox::Ok;
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No)) << "an Enter would say «Да»";
            if (answers_.empty()) {
                ADD_FAILURE() << "unexpected question " << box->text().toStdString();
                return QMessageBox::No;
            }
            const QMessageBox::StandardButton answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        if (!dialog || choices_.empty()) {
            ADD_FAILURE() << "unexpected modal window " << window.objectName().toStdString();
            return QDialog::Rejected;
        }
        const Choice choice = choices_.front();
        choices_.pop_front();
        ShownDialog shown{dialog->objectName(),         dialog->defaultSuffix(),
                          dialog->nameFilters(),        !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                          dialog->selectedNameFilter(), {}};
        if (choice.path.isEmpty()) {
            dialogs.push_back(shown);
            return QDialog::Rejected;
        }
        if (!choice.filter.isEmpty()) dialog->selectNameFilter(choice.filter);
        dialog->selectFile(choice.path);
        shown.chosen = dialog->selectedFiles().value(0);
        dialogs.push_back(shown);
        return QDialog::Accepted;
    }

    struct Choice {
        QString path, filter;
    };
    std::deque<Choice> choices_;
    std::deque<QMessageBox::StandardButton> answers_;
};

}  // namespace gridstudio::testing
