#pragma once

#include <QObject>

namespace vx
{

class Desktop;
class MainModule;

// Printing the current puzzle and copying it to the clipboard.
class OutputCommands : public QObject
{
    Q_OBJECT

public:
    OutputCommands(MainModule &module, Desktop &desktop, QObject *parent = nullptr);

public Q_SLOTS:
    void PuzzlePrint_Click();
    void CopyGridasBitmap_Click();
    void CopyGridasText_Click();
    void CopyWordlist_Click();

private:
    MainModule &m;
    Desktop &m_desktop;
};

} // namespace vx
