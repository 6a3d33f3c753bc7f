#pragma once

// A read-only file is read-only to the superuser too while one of these lives. Tests of what
// the program does with a book it may not write make the book read-only with chmod; as root
// (CI runs as root) the permission bits would not hold, so the calling thread gives up the
// capabilities that override them, and takes them back when this goes. Other users have
// nothing to give up.
namespace vx::test
{

class ObeyFileRights
{
public:
    ObeyFileRights();
    ~ObeyFileRights();
    ObeyFileRights(const ObeyFileRights &) = delete;
    ObeyFileRights &operator=(const ObeyFileRights &) = delete;

    // Whether the permission bits now hold for this thread.
    bool holds() const { return m_holds; }

private:
    bool m_dropped = false;
    bool m_holds = false;
};

} // namespace vx::test
