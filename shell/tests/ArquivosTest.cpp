#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/GlobalArquivos.h"
#include "testing/ui/Robot.h"

namespace fs = std::filesystem;

namespace {

// A one-page PDF with its cross-reference table.
void WritePdf(const std::string& path, const std::string& text) {
    std::string stream = "BT /F1 12 Tf 72 720 Td (" + text + ") Tj ET";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        char line[32];
        snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << pdf;
}

int PageCount(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    int n = 0;
    for (size_t at = 0; (at = s.find("/Type /Page", at)) != std::string::npos; ++at)
        if (s.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

TEST(Arquivos, Folders) {
    std::string tmp = DiretorioTemporario();
    EXPECT_EQ(tmp.back(), '/');
    EXPECT_TRUE(fs::is_directory(tmp));
    EXPECT_EQ(PastaEspecial(0x7FFF), "");
    EXPECT_EQ(PastaDadosComuns(), "/var/lib");
    EXPECT_NE(CaminhoModulo().find("korva_shell_tests"), std::string::npos);

    fs::path before = fs::current_path();
    EXPECT_EQ(CaminhoRegsvr32(), "");
    EXPECT_EQ(fs::current_path(), fs::path(DiretorioSistema()));  // relative names now resolve there
    fs::current_path(before);
}

TEST(Arquivos, OpenAndPrintGoThroughTheShell) {
    uitest::Robot robot;
    EXPECT_FALSE(AbreArquivo("/nao/existe.pdf"));
    EXPECT_FALSE(ImprimeArquivo("/nao/existe.pdf"));
    EXPECT_TRUE(robot.ShellCalls().empty());

    std::string file = DiretorioTemporario() + "nota; rm -rf ~.txt";  // a name from data, never a command
    std::ofstream(file) << "x";
    EXPECT_TRUE(AbreArquivo(file));
    EXPECT_TRUE(ImprimeArquivo(file));
    ASSERT_EQ(robot.ShellCalls().size(), 2u);
    EXPECT_EQ(robot.ShellCalls()[0].verb, "open");
    EXPECT_EQ(robot.ShellCalls()[0].target, file);
    EXPECT_EQ(robot.ShellCalls()[1].verb, "print");
    fs::remove(file);

    EXPECT_TRUE(ExecutaComoAdministrador("regsvr32", "/s \"C:/Arquivos de Programas/x.dll\""));
    ASSERT_EQ(robot.ShellCalls().size(), 3u);
    EXPECT_EQ(robot.ShellCalls()[2].args, (std::vector<std::string>{"/s", "C:/Arquivos de Programas/x.dll"}));
    robot.OnRun = [](const uitest::Robot::ShellCall&) { return -1; };
    EXPECT_FALSE(ExecutaComoAdministrador("naoexiste", ""));
}

TEST(Arquivos, Libraries) {
    EXPECT_TRUE(DLLDisponivel("libc.so.6"));
    EXPECT_FALSE(DLLDisponivel("/nao/existe.so"));
    uitest::Robot robot;
    RegistraDLL("", "/nao/existe.so", true, true);  // cannot be loaded: nothing at all
    EXPECT_TRUE(robot.Messages().empty());
    robot.ExpectMessage(ui::mtInformation, "DLL libc.so.6 registrada com sucesso!");
    RegistraDLL("", "libc.so.6", true, true);
}

TEST(Arquivos, UnePDFsInListOrder) {
    std::string dir = DiretorioTemporario();
    WritePdf(dir + "korva_a.pdf", "A");
    WritePdf(dir + "korva_b.pdf", "B");
    std::string out = UnePDFs({dir + "korva_b.pdf", dir + "korva_a.pdf", dir + "korva_b.pdf"}, "korva_unido.pdf");
    EXPECT_EQ(out, dir + "korva_unido.pdf");
    EXPECT_EQ(PageCount(out), 3);
    std::string one = UnePDFs({dir + "korva_a.pdf"}, "korva_um.pdf");
    EXPECT_EQ(PageCount(one), 1);
    EXPECT_ANY_THROW(UnePDFs({dir + "korva_nada.pdf"}, "korva_x.pdf"));
    for (const char* f : {"korva_a.pdf", "korva_b.pdf", "korva_unido.pdf", "korva_um.pdf"}) fs::remove(dir + f);
}

TEST(Arquivos, CommandLineSplit) {
    EXPECT_EQ(DivideLinhaComando("  a  \"b c\" d\"e f\" \"\""), (std::vector<std::string>{"a", "b c", "de f", ""}));
    EXPECT_TRUE(DivideLinhaComando("").empty());
}

}  // namespace
