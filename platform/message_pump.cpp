/*
 * Runs the calling thread's pending Qt events, or puts that thread to sleep.
 */
#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QThread>

namespace lunaqir {

void QtMessagePump::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void QtMessagePump::Sleep(int milliseconds)
{
    QThread::msleep(milliseconds);
}

} // namespace lunaqir
