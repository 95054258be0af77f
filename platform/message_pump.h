#pragma once
// How a long handler lets the window breathe: handle what is pending, then
// wait. The program uses the real ones; tests put in their own.
namespace lunaqir {

class MessagePump {
public:
    virtual ~MessagePump() = default;
    virtual void ProcessMessages() = 0;
    virtual void Sleep(int milliseconds) = 0;
};

class QtMessagePump : public MessagePump {
public:
    void ProcessMessages() override;
    void Sleep(int milliseconds) override;
};

} // namespace lunaqir
