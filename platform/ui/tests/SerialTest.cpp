// Serial readers: framing, the poll on the application's clock, lights and set-up.
#include <gtest/gtest.h>

#include <deque>

#include "platform/ui/Serial.h"
#include "platform/ui/StdCtrls.h"
#include "testing/ui/Robot.h"

namespace {

using namespace ui;

// A line that hands out queued arrivals, one per read.
struct FakeLine {
    // Tests push at the back and the device takes from the front, so pieces arrive in the order
    // queued.
    std::deque<std::string> arrivals;
    SerialSettings opened;
    bool failOpen = false;
    int opens = 0;
};

// The device keeps a reference to the line, not a copy, so the test can queue arrivals and read
// the opened settings while the port holds the device. The line has to outlive the devices made
// for it.
class FakeDevice : public SerialDevice {
public:
    explicit FakeDevice(FakeLine& l) : line_(l) {}
    void Open(const SerialSettings& s) override {
        // Thrown before anything is recorded, so the recorded settings are those of the last open
        // that succeeded.
        if (line_.failOpen) throw EComPort("Unable to open com port");
        line_.opened = s;
        ++line_.opens;
    }
    void Close() override {}
    std::string Read() override {
        // An empty result means nothing has arrived; calling front() on an empty deque would be
        // undefined.
        if (line_.arrivals.empty()) return {};
        std::string s = line_.arrivals.front();
        line_.arrivals.pop_front();
        return s;
    }

private:
    FakeLine& line_;
};

struct SerialTest : ::testing::Test {
    uitest::Robot robot;
    FakeLine line;
    Form* f = nullptr;
    ComPort* port = nullptr;
    ComDataPacket* packet = nullptr;
    std::vector<std::string> packets;
    void SetUp() override {
        // The factory is set before the port is created, so the port gets the fake and no real
        // device is touched. It captures the fixture.
        SetSerialDeviceFactory([this] { return std::make_unique<FakeDevice>(line); });
        f = CreateForm<Form>(Application);
        port = new ComPort(f);
        port->SetName("ComPortLeitor");
        packet = new ComDataPacket(f);
        packet->SetComPort(port);
        packet->OnPacket = [this](Component*, const std::string& p) { packets.push_back(p); };
    }
    // The factory is global and would otherwise keep pointing at a destroyed fixture in the next
    // test.
    void TearDown() override { SetSerialDeviceFactory(nullptr); }
};

// A packet is delivered without its start and stop strings, and what follows a stop string is kept
// for the next one. In the first case "34191" arrives behind the first line's end and waits for
// ".09008\r\n" to complete it. With a start string set, text that never follows one yields no
// packet, as in the last case.
TEST_F(SerialTest, PacketsAreCutBetweenStartAndStopStrings) {
    struct Case {
        const char* start;
        const char* stop;
        std::vector<std::string> arrivals;
        std::vector<std::string> packets;
    } cases[] = {
        // The barcode reader: one line per packet, lines split across reads.
        {"",
         "\r\n",
         {"23793.38128 6", "0000.000000\r\n34191", ".09008\r\n"},
         {"23793.38128 60000.000000", "34191.09008"}},
        // The cheque reader: STX "<" ... ":" ETX, noise before the start dropped.
        {"\x02<", ":\x03", {"lixo\x02<0010", "0001234567:\x03\x02<9", "99:\x03"}, {"00100001234567", "999"}},
        {"\x02<", ":\x03", {"sem inicio:\x03"}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stop);
        packets.clear();
        // Each case closes the port before changing the strings and reopens it afterwards; on the
        // first pass it is not open yet, and Close has to accept that.
        port->Close();
        packet->SetStartString(c.start);
        packet->SetStopString(c.stop);
        port->Open();
        for (auto& a : c.arrivals) line.arrivals.push_back(a);
        // Three arrivals advance the clock by 150, enough for three polls. The time is simulated,
        // so the test does not wait.
        robot.Advance(50 * int(c.arrivals.size()));  // one read per poll
        EXPECT_EQ(packets, c.packets);
    }
}

TEST_F(SerialTest, LightsFollowTheConnectionAndErrorsInAHandlerGoToTheErrorWindow) {
    std::vector<std::string> errors;
    Application->OnException = [&](Component*, const std::exception& e) { errors.push_back(e.what()); };
    auto* led = new ComLed(f);
    std::vector<bool> states;
    led->OnChange = [&](Component*, bool on) { states.push_back(on); };
    led->SetComPort(port);
    port->SetPort("COM2");
    port->SetBaudRate(2400);
    port->SetDataBits(7);
    port->Open();
    EXPECT_EQ(line.opened.port, "COM2");
    EXPECT_EQ(line.opened.dataBits, 7);
    port->Close();
    line.failOpen = true;
    EXPECT_THROW(port->Open(), EComPort);
    EXPECT_FALSE(port->Connected());
    // One change for the open and one for the close: neither attaching the light to a closed port
    // nor the failed open reports anything.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    line.failOpen = false;
    packet->SetStopString("\r\n");
    packet->OnPacket = [](Component*, const std::string&) { throw core::Exception("Erro na leitura do cheque!"); };
    port->Open();
    line.arrivals.push_back("1\r\n");
    // The handler throws inside the poll; the exception must reach OnException and not come out of
    // Advance.
    robot.Advance(50);
    EXPECT_EQ(errors, (std::vector<std::string>{"Erro na leitura do cheque!"}));
    EXPECT_TRUE(port->Connected());  // the reader keeps reading
}

TEST_F(SerialTest, SetupDialogAppliesTheChoicesOnOk) {
    port->SetPort("COM2");
    // The script has to be registered before the dialog is shown, because ShowSetupDialog does not
    // return until the dialog closes.
    robot.OnModal("TComSetupFrm", [&](Form& d) {
        robot.Get<ComboBox>(d, "cbPort").SetText("/dev/ttyUSB0");
        robot.Select(robot.Get<ComboBox>(d, "cbBaud"), "9600");
        robot.Select(robot.Get<ComboBox>(d, "cbParity"), "Even");
        robot.Click(robot.Get(d, "btnOK"));
    });
    EXPECT_TRUE(port->ShowSetupDialog());
    EXPECT_EQ(port->Port(), "/dev/ttyUSB0");
    EXPECT_EQ(port->BaudRate(), 9600);
    EXPECT_EQ(port->Parity(), TParityBits::prEven);
    robot.OnModalResult("TComSetupFrm", mrCancel);
    EXPECT_FALSE(port->ShowSetupDialog());
    EXPECT_EQ(port->Port(), "/dev/ttyUSB0");
    // A speed typed into the list that is no number is refused by name, the settings kept.
    for (const char* digitado : {"rápido", "99999999999", "-9600"}) {
        SCOPED_TRACE(digitado);
        robot.OnModal("TComSetupFrm", [&](Form& d) {
            robot.Get<ComboBox>(d, "cbBaud").SetText(digitado);
            robot.Click(robot.Get(d, "btnOK"));
        });
        // A try block instead of EXPECT_THROW, so that the message can be compared too. The three
        // texts are not a number, too large for a 32-bit int, and negative; all get the same
        // message.
        try {
            port->ShowSetupDialog();
            ADD_FAILURE() << "accepted";
        } catch (const EComPort& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Velocidade da porta serial inválida: \"") + digitado + "\".");
        }
        EXPECT_EQ(port->BaudRate(), 9600);
    }
    struct Name {
        const char* port;
        const char* path;
    } names[] = {{"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"/dev/ttyUSB0", "/dev/ttyUSB0"}};
    // COM numbers start at 1 and ttyS numbers at 0, so COM2 gives /dev/ttyS1. A device path passes
    // through unchanged, and a name of neither kind throws.
    for (auto& n : names) EXPECT_EQ(SerialDevicePath(n.port), n.path);
    EXPECT_THROW(SerialDevicePath("LPT1"), EComPort);
}

}  // namespace
