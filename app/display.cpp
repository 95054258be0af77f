/*
 * Finds out whether a display can be reached by connecting to its local socket and closing it at
 * once, with no X11 or Wayland traffic. DisplayAnswers goes through the platforms Qt may load and
 * hands each to the X or the Wayland check; both build a socket path from the environment and end
 * in Connects. The first platform that answers settles it.
 */
#include "app/display.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lunaqir {

namespace {

bool Connects(const QByteArray& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int offset = abstract ? 1 : 0;
    // Strictly less than the array's size, so a file system path keeps a zero byte after it. The
    // abstract form needs one byte more, for its leading zero.
    if (path.isEmpty() || std::size_t(path.size() + offset) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    // An abstract name is every byte the length covers, so padding must not be counted: the 17
    // bytes of /tmp/.X11-unix/X0 give the offset of sun_path plus 18, or plus 17 in the file
    // system.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(offset + path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return ok;
}

// DISPLAY is [host]:number[.screen]; a local server listens on
// /tmp/.X11-unix/X<number>, in the abstract namespace or the file system.
bool XServerAnswers()
{
    const QByteArray display = qgetenv("DISPLAY");
    // The last colon, because a host may hold colons itself, as an IPv6 address does.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix" && !host.startsWith('/'))
        return true; // over the network: Qt finds out
    QByteArray number = display.mid(colon + 1);
    // Drops the screen: ":0.1" leaves "0.1" and then "0", so the socket is X0.
    number = number.left(number.indexOf('.') < 0 ? number.size() : number.indexOf('.'));
    if (number.isEmpty())
        return false;
    const QByteArray socket = "/tmp/.X11-unix/X" + number;
    return Connects(socket, true) || Connects(socket, false);
}

bool CompositorAnswers()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    // An absolute name is used as it is; otherwise /run/user/1000 and wayland-0 make
    // /run/user/1000/wayland-0.
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        name = runtime + '/' + name;
    }
    return Connects(name, false);
}

} // namespace

bool DisplayAnswers()
{
    QByteArrayList platforms = qgetenv("QT_QPA_PLATFORM").split(';');
    // An unset variable splits into one empty entry; removing it lets the default pair apply.
    platforms.removeAll(QByteArray());
    if (platforms.isEmpty())
        platforms = {"xcb", "wayland"};
    for (QByteArray platform : platforms) {
        // Options may follow the name after a colon and are cut off before comparing.
        platform = platform.left(platform.indexOf(':') < 0 ? platform.size() : platform.indexOf(':'));
        if (platform == "xcb" ? XServerAnswers() : platform.startsWith("wayland") ? CompositorAnswers() : true)
            return true;
    }
    return false;
}

} // namespace lunaqir
