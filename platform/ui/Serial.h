#pragma once
// Serial readers (cheque and barcode readers): a port, a packet framer on it and
// indicator lights, as non-visual components of a window.
//
// The port reads its device on the application's clock (a poll every
// PollInterval ms through a timer), so packets arrive as ordinary events in the
// dispatcher, also while a modal window runs. The device behind a port comes from
// a factory that tests replace with a fake; the default opens a tty ("COM2" is
// /dev/ttyS1, a name starting with "/" is taken as the device's path).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Control.h"

namespace ui {

class Timer;
class ComDataPacket;
class ComLed;

enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

struct SerialSettings {
    std::string port = "COM1";
    int baudRate = 9600;
    int dataBits = 8;
    TStopBits stopBits = TStopBits::sbOneStopBit;
    TParityBits parity = TParityBits::prNone;
    TFlowControl flowControl = TFlowControl::fcNone;
};

// An open serial line. Read never blocks: it returns what has arrived.
class SerialDevice {
public:
    virtual ~SerialDevice() = default;
    virtual void Open(const SerialSettings& settings) = 0;  // raises EComPort
    virtual void Close() = 0;
    virtual std::string Read() = 0;
};

using SerialDeviceFactory = std::function<std::unique_ptr<SerialDevice>()>;
// Replaces the factory (tests); an empty function restores the tty one.
void SetSerialDeviceFactory(SerialDeviceFactory factory);
// "COM2" -> "/dev/ttyS1"; a path is kept.
std::string SerialDevicePath(const std::string& port);

class EComPort : public core::Exception {
public:
    using core::Exception::Exception;
};

class ComPort : public Component {
public:
    explicit ComPort(Component* owner);
    ~ComPort() override;
    const char* ClassName() const override { return "TComPort"; }

    const SerialSettings& Settings() const { return settings_; }
    const std::string& Port() const { return settings_.port; }
    void SetPort(std::string p) { settings_.port = std::move(p); }
    int BaudRate() const { return settings_.baudRate; }
    void SetBaudRate(int b) { settings_.baudRate = b; }
    int DataBits() const { return settings_.dataBits; }
    void SetDataBits(int d) { settings_.dataBits = d; }
    TStopBits StopBits() const { return settings_.stopBits; }
    void SetStopBits(TStopBits s) { settings_.stopBits = s; }
    TParityBits Parity() const { return settings_.parity; }
    void SetParity(TParityBits p) { settings_.parity = p; }
    TFlowControl FlowControl() const { return settings_.flowControl; }
    void SetFlowControl(TFlowControl f) { settings_.flowControl = f; }
    int PollInterval() const;
    void SetPollInterval(int ms);

    bool Connected() const { return device_ != nullptr; }
    void Open();
    void Close();
    // The port's own set-up dialog (a modal "TComSetupFrm"); OK applies the choices.
    bool ShowSetupDialog();

    NotifyEvent OnAfterOpen;
    NotifyEvent OnAfterClose;

    // Reads what arrived and hands it to the packet framers (the timer calls it).
    void Poll();

private:
    friend class ComDataPacket;
    friend class ComLed;
    void Attach(ComDataPacket* p);
    void Detach(ComDataPacket* p);
    void Attach(ComLed* l);
    void Detach(ComLed* l);
    void ConnectionChanged();

    SerialSettings settings_;
    std::unique_ptr<SerialDevice> device_;
    Timer* timer_ = nullptr;
    std::vector<ComDataPacket*> packets_;
    std::vector<ComLed*> leds_;
};

// Cuts what the port receives into packets: the text between StartString and
// StopString (an empty start: from where the last packet ended).
class ComDataPacket : public Component {
public:
    explicit ComDataPacket(Component* owner);
    ~ComDataPacket() override;
    const char* ClassName() const override { return "TComDataPacket"; }
    ComPort* GetComPort() const { return port_; }
    void SetComPort(ComPort* port);
    const std::string& StartString() const { return start_; }
    void SetStartString(std::string s) { start_ = std::move(s); }
    const std::string& StopString() const { return stop_; }
    void SetStopString(std::string s) { stop_ = std::move(s); }
    // Bytes kept while waiting for a stop string; past it the buffer is dropped.
    int MaxBufferSize() const { return maxBuffer_; }
    void SetMaxBufferSize(int n) { maxBuffer_ = n; }
    std::function<void(Component* sender, const std::string& packet)> OnPacket;
    // Received bytes (the port calls it).
    void Received(const std::string& bytes);
    void ResetBuffer() { buffer_.clear(); }

private:
    friend class ComPort;
    ComPort* port_ = nullptr;
    std::string start_, stop_, buffer_;
    int maxBuffer_ = 1024;
};

// An indicator light showing whether its port is connected.
class ComLed : public Component {
public:
    explicit ComLed(Component* owner);
    ~ComLed() override;
    const char* ClassName() const override { return "TComLed"; }
    ComPort* GetComPort() const { return port_; }
    void SetComPort(ComPort* port);
    bool State() const { return state_; }
    std::function<void(Component* sender, bool state)> OnChange;
    void Update();

private:
    friend class ComPort;
    ComPort* port_ = nullptr;
    bool state_ = false;
};

}  // namespace ui
