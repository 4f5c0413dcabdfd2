#include "platform/ui/Serial.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace ui {

namespace {

speed_t Speed(int baud) {
    static const std::pair<int, speed_t> table[] = {{110, B110},     {300, B300},     {600, B600},      {1200, B1200},
                                                    {2400, B2400},   {4800, B4800},   {9600, B9600},    {19200, B19200},
                                                    {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (auto& [b, s] : table)
        if (b == baud) return s;
    throw EComPort("Unsupported baud rate " + std::to_string(baud));
}

class TtyDevice : public SerialDevice {
public:
    ~TtyDevice() override { Close(); }
    void Open(const SerialSettings& s) override {
        const std::string path = SerialDevicePath(s.port);
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) throw EComPort("Unable to open com port (" + path + ": " + std::strerror(errno) + ")");
        termios t{};
        if (::tcgetattr(fd_, &t) != 0) Fail("Unable to read com port settings");
        ::cfmakeraw(&t);
        const speed_t sp = Speed(s.baudRate);
        ::cfsetispeed(&t, sp);
        ::cfsetospeed(&t, sp);
        t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
        t.c_cflag |= CLOCAL | CREAD;
        switch (s.dataBits) {
            case 5: t.c_cflag |= CS5; break;
            case 6: t.c_cflag |= CS6; break;
            case 7: t.c_cflag |= CS7; break;
            default: t.c_cflag |= CS8; break;
        }
        // One and a half stop bits exist only on the old UARTs: two is the nearest.
        if (s.stopBits != TStopBits::sbOneStopBit) t.c_cflag |= CSTOPB;
        switch (s.parity) {
            case TParityBits::prNone: break;
            case TParityBits::prOdd: t.c_cflag |= PARENB | PARODD; break;
            case TParityBits::prEven: t.c_cflag |= PARENB; break;
            case TParityBits::prMark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
            case TParityBits::prSpace: t.c_cflag |= PARENB | CMSPAR; break;
        }
        t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
        if (s.flowControl == TFlowControl::fcHardware) t.c_cflag |= CRTSCTS;
        if (s.flowControl == TFlowControl::fcSoftware) t.c_iflag |= IXON | IXOFF;
        if (::tcsetattr(fd_, TCSANOW, &t) != 0) Fail("Unable to apply com port settings");
    }
    void Close() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    std::string Read() override {
        std::string out;
        char buf[256];
        for (;;) {
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0) {
                out.append(buf, size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;  // nothing more now (EAGAIN), or the line went away
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const std::string& what) {
        const std::string why = std::strerror(errno);
        Close();
        throw EComPort(what + " (" + why + ")");
    }
    int fd_ = -1;
};

SerialDeviceFactory& Factory() {
    static SerialDeviceFactory f;
    return f;
}

class TComSetupFrm : public Form {
public:
    explicit TComSetupFrm(Component* owner) : Form(owner) {
        SetName("ComSetupFrm");
        SetCaption("Settings");
        cbPort = Combo("cbPort");
        cbBaud =
            Combo("cbBaud", {"110", "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
        cbDataBits = Combo("cbDataBits", {"5", "6", "7", "8"});
        cbStopBits = Combo("cbStopBits", {"1", "1.5", "2"});
        cbParity = Combo("cbParity", {"None", "Odd", "Even", "Mark", "Space"});
        cbFlow = Combo("cbFlow", {"None", "Hardware", "Software"});
        auto* ok = new Button(this);
        ok->SetName("btnOK");
        ok->SetCaption("OK");
        ok->SetParent(this);
        ok->SetModalResult(mrOk);
        ok->SetDefault(true);
        auto* cancel = new Button(this);
        cancel->SetName("btnCancel");
        cancel->SetCaption("Cancel");
        cancel->SetParent(this);
        cancel->SetModalResult(mrCancel);
        cancel->SetCancel(true);
    }
    const char* ClassName() const override { return "TComSetupFrm"; }
    ComboBox* Combo(const char* name, std::initializer_list<const char*> items = {}) {
        auto* c = new ComboBox(this);
        c->SetName(name);
        c->SetParent(this);
        for (const char* i : items) c->Items().Add(i);
        return c;
    }
    ComboBox *cbPort, *cbBaud, *cbDataBits, *cbStopBits, *cbParity, *cbFlow;
};

}  // namespace

void SetSerialDeviceFactory(SerialDeviceFactory factory) { Factory() = std::move(factory); }

std::string SerialDevicePath(const std::string& port) {
    if (!port.empty() && port[0] == '/') return port;
    if (port.size() > 3 && (port.compare(0, 3, "COM") == 0 || port.compare(0, 3, "com") == 0)) {
        int n = 0;
        for (size_t i = 3; i < port.size(); ++i) {
            if (port[i] < '0' || port[i] > '9') throw EComPort("Invalid com port name \"" + port + "\"");
            n = n * 10 + (port[i] - '0');
        }
        if (n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
    }
    throw EComPort("Invalid com port name \"" + port + "\"");
}

// ---- ComPort ---------------------------------------------------------------------------------

ComPort::ComPort(Component* owner) : Component(owner) {
    timer_ = new Timer(this);
    timer_->SetEnabled(false);
    timer_->SetInterval(50);
    timer_->OnTimer = [this](Component*) { Poll(); };
}

ComPort::~ComPort() {
    device_.reset();
    for (ComDataPacket* p : packets_) p->port_ = nullptr;
    for (ComLed* l : leds_) {
        l->port_ = nullptr;
        l->state_ = false;
    }
}

int ComPort::PollInterval() const { return timer_->Interval(); }
void ComPort::SetPollInterval(int ms) { timer_->SetInterval(ms); }

void ComPort::Open() {
    if (device_) return;
    std::unique_ptr<SerialDevice> d = Factory() ? Factory()() : std::make_unique<TtyDevice>();
    d->Open(settings_);
    device_ = std::move(d);
    for (ComDataPacket* p : packets_) p->ResetBuffer();
    timer_->SetEnabled(true);
    ConnectionChanged();
    if (OnAfterOpen) OnAfterOpen(this);
}

void ComPort::Close() {
    if (!device_) return;
    timer_->SetEnabled(false);
    device_->Close();
    device_.reset();
    ConnectionChanged();
    if (OnAfterClose) OnAfterClose(this);
}

void ComPort::Poll() {
    if (!device_) return;
    const std::string bytes = device_->Read();
    if (bytes.empty()) return;
    // A packet handler may close the port or free a framer: work on a copy.
    auto packets = packets_;
    for (ComDataPacket* p : packets)
        if (std::find(packets_.begin(), packets_.end(), p) != packets_.end()) p->Received(bytes);
}

bool ComPort::ShowSetupDialog() {
    auto* f = new TComSetupFrm(Application);
    f->AfterConstruction();
    auto select = [](ComboBox* c, const std::string& v) { c->SetItemIndex(c->Items().IndexOf(v)); };
    f->cbPort->SetText(settings_.port);
    select(f->cbBaud, std::to_string(settings_.baudRate));
    select(f->cbDataBits, std::to_string(settings_.dataBits));
    f->cbStopBits->SetItemIndex(int(settings_.stopBits));
    f->cbParity->SetItemIndex(int(settings_.parity));
    f->cbFlow->SetItemIndex(int(settings_.flowControl));
    bool ok = false;
    try {
        ok = f->ShowModal() == mrOk;
        if (ok) {
            SerialSettings s = settings_;
            s.port = f->cbPort->Text();
            // The lists can be typed into: what is not a number is refused by name.
            auto numero = [](ComboBox* c, int atual, const char* oQue) {
                const std::string texto = c->Text();
                int v = atual;
                if (!texto.empty() && (!core::TryStrToInt(texto, v) || v <= 0))
                    throw EComPort(std::string(oQue) + " inválida: \"" + texto + "\".");
                return v;
            };
            s.baudRate = numero(f->cbBaud, s.baudRate, "Velocidade da porta serial");
            s.dataBits = numero(f->cbDataBits, s.dataBits, "Quantidade de bits de dados");
            if (f->cbStopBits->ItemIndex() >= 0) s.stopBits = TStopBits(f->cbStopBits->ItemIndex());
            if (f->cbParity->ItemIndex() >= 0) s.parity = TParityBits(f->cbParity->ItemIndex());
            if (f->cbFlow->ItemIndex() >= 0) s.flowControl = TFlowControl(f->cbFlow->ItemIndex());
            settings_ = s;
        }
    } catch (...) {
        Free(f);
        throw;
    }
    Free(f);
    return ok;
}

void ComPort::Attach(ComDataPacket* p) { packets_.push_back(p); }
void ComPort::Detach(ComDataPacket* p) { std::erase(packets_, p); }
void ComPort::Attach(ComLed* l) { leds_.push_back(l); }
void ComPort::Detach(ComLed* l) { std::erase(leds_, l); }

void ComPort::ConnectionChanged() {
    auto leds = leds_;
    for (ComLed* l : leds) l->Update();
}

// ---- ComDataPacket ------------------------------------------------------------------------------

ComDataPacket::ComDataPacket(Component* owner) : Component(owner) {}

ComDataPacket::~ComDataPacket() { SetComPort(nullptr); }

void ComDataPacket::SetComPort(ComPort* port) {
    if (port == port_) return;
    if (port_) port_->Detach(this);
    port_ = port;
    if (port_) port_->Attach(this);
    buffer_.clear();
}

void ComDataPacket::Received(const std::string& bytes) {
    buffer_ += bytes;
    for (;;) {
        size_t from = 0;
        if (!start_.empty()) {
            const size_t s = buffer_.find(start_);
            if (s == std::string::npos) {
                // Keep only what could still be the beginning of a start string.
                if (buffer_.size() >= start_.size()) buffer_.erase(0, buffer_.size() - start_.size() + 1);
                return;
            }
            buffer_.erase(0, s);
            from = start_.size();
        }
        if (stop_.empty()) {
            // Without a stop string every arrival is a packet.
            std::string packet = buffer_.substr(from);
            buffer_.clear();
            if (!packet.empty() && OnPacket) OnPacket(this, packet);
            return;
        }
        const size_t e = buffer_.find(stop_, from);
        if (e == std::string::npos) {
            if (maxBuffer_ > 0 && int(buffer_.size()) > maxBuffer_) buffer_.clear();  // a lost stop string
            return;
        }
        std::string packet = buffer_.substr(from, e - from);
        buffer_.erase(0, e + stop_.size());
        if (OnPacket) OnPacket(this, packet);
    }
}

// ---- ComLed ------------------------------------------------------------------------------------------

ComLed::ComLed(Component* owner) : Component(owner) {}

// Going away, a light tells nobody.
ComLed::~ComLed() {
    if (port_) port_->Detach(this);
}

void ComLed::SetComPort(ComPort* port) {
    if (port == port_) return;
    if (port_) port_->Detach(this);
    port_ = port;
    if (port_) port_->Attach(this);
    Update();
}

void ComLed::Update() {
    const bool on = port_ && port_->Connected();
    if (on == state_) return;
    state_ = on;
    if (OnChange) OnChange(this, on);
}

}  // namespace ui
