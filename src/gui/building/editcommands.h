#pragma once

#include <QObject>

namespace vx
{

class Desktop;
class MainModule;

// The Build menu's commands on puzzles placed by hand: a new puzzle from scratch, editing
// a stored puzzle and deleting one.
class EditCommands : public QObject
{
    Q_OBJECT

public:
    EditCommands(MainModule &module, Desktop &desktop, QObject *parent = nullptr);

public Q_SLOTS:
    void PuzzleBuild_Click();
    void EditExisting_Click();
    void DeletePuzzle_Click();

private:
    MainModule &m;
    Desktop &m_desktop;
};

} // namespace vx
