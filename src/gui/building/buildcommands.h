#pragma once

#include <QObject>

namespace vx
{

class Desktop;
class MainModule;

// The Build menu's computer-made puzzles: from the dictionary, from a typed word list and
// from a text file.
class BuildCommands : public QObject
{
    Q_OBJECT

public:
    BuildCommands(MainModule &module, Desktop &desktop, QObject *parent = nullptr);

public Q_SLOTS:
    void RandomPuzzle_Click();
    void PuzzleWordList_Click();
    void BuildTextFile_Click();

private:
    MainModule &m;
    Desktop &m_desktop;
};

} // namespace vx
