#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the clipboard commands put on the clipboard as text. Every line ends in a carriage
// return and a line feed, the last one too, so the text pastes as lines anywhere.
namespace vx
{

// The grid row by row, `width` letters to a row with nothing between them.
QString GridText(const QByteArray &grid, int width, int height);

// Every word, found or not, in stored order.
QString WordListText(const QList<QByteArray> &words);

} // namespace vx
