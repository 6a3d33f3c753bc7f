#pragma once

#include <QStringList>

namespace vx
{

class Profile;

// The books opened last, newest first, kept in kv20.ini as [Recent Books] Book1 to Book4.
namespace recentbooks
{

inline constexpr int kCount = 4;
// A value is read back through a buffer of 128 characters: a longer path would come back cut
// short, so it is not kept.
inline constexpr int kMaxPathBytes = 127;

// The list as the profile holds it: empty and duplicate entries left out. Nothing is read
// (and nothing reported) when there is no profile.
QStringList read(const Profile &profile);
// Puts `path` at the top, drops its older entry and whatever falls beyond the fourth, and
// writes the list. Returns the list as it now stands.
QStringList add(const Profile &profile, const QString &path);
// Takes `path` off the list and writes it. Returns the list as it now stands.
QStringList remove(const Profile &profile, const QString &path);

} // namespace recentbooks
} // namespace vx
