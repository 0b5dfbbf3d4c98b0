#pragma once
// The desk's page «Журнал»: the class journal as a table, pupils down and tasks
// across, as `coordcheck --journal` prints it, with a choice of days and of one
// task, and its export for a spreadsheet.
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

#include "coordcheck/journal_reading.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;
class QTimer;

namespace classdesk {

class DeskFolders;

class JournalPage : public QWidget {
    Q_OBJECT
public:
    // Opens on the journal folder the settings name (journal_folder), if any.
    explicit JournalPage(DeskFolders& folders, QWidget* parent = nullptr);
    ~JournalPage() override;

    // Reads the folder afresh, for the days chosen. A school's journal takes
    // seconds, so it is read by a thread of its own and the page stays usable;
    // the table shows what the latest reading found.
    void reload();

private:
    void present(std::unique_ptr<coordcheck::JournalReading> reading);
    void takeSettingsFolder();
    void chooseFolder();
    void showTable();
    void fillTaskChoice();
    void exportTable();
    std::vector<int> chosenTasks() const;
    coordcheck::JournalDays chosenDays() const;

    DeskFolders& folders_;
    QLineEdit* folder_;
    QPushButton* choose_;
    QCheckBox* allDays_;
    QDateEdit* from_;
    QDateEdit* to_;
    QComboBox* task_;
    QPushButton* reload_;
    QTableWidget* table_;
    QLabel* summary_;
    QPushButton* export_;
    QTimer* reloadSoon_;  // days typed digit by digit are read once, when the typing pauses
    std::unique_ptr<coordcheck::JournalReading> reading_;
    // Readings still running; each is told to stop when a newer one starts.
    std::vector<std::pair<QThread*, std::shared_ptr<std::atomic<bool>>>> readers_;
};

}  // namespace classdesk
