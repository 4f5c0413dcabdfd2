// Where a module's session prints: the destination the host named over the settings
// file's, a script's redirection until it ends, a destination installed before DBSync,
// and settings read when a job prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/print/Delivery.h"
#include "platform/print/PrintError.h"
#include "platform/print/PrintSession.h"
#include "platform/ui/Services.h"
#include "testing/files/TempDir.h"

namespace print {
namespace {

using testing_files::TempDir;

std::string FolderOf(const PrintSession& session) { return session.SettingsFor(Family::Reports).folder; }

TEST(PrintSession, TheHostsDestinationWinsAndARedirectionEnds) {
    TempDir tmp{"korva_print"};
    ui::FileSettings file((tmp.path / "settings.ini").string());
    file.WriteString("Impressao", "Destino", "pdf:/srv/configurada");
    const struct {
        const char* name;
        std::string host;
        std::string folder;
    } cases[] = {
        {"the host names none: the settings file's", "", "/srv/configurada"},
        {"the host's", "pdf:/srv/desta_vez", "/srv/desta_vez"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSession session;
        session.Begin(file, c.host);
        EXPECT_EQ(FolderOf(session), c.folder);
        session.Redirect("pdf:/srv/roteiro");
        EXPECT_EQ(FolderOf(session), "/srv/roteiro");
        EXPECT_THROW(session.Redirect("fax:123"), PrintError);
        EXPECT_EQ(FolderOf(session), "/srv/roteiro");
        session.EndRedirect();
        EXPECT_EQ(FolderOf(session), c.folder);
    }
}

TEST(PrintSession, AnInstalledDestinationStaysAndWithoutOneJobsAreRefused) {
    TempDir tmp{"korva_print"};
    ui::FileSettings file((tmp.path / "settings.ini").string());
    PrintSession session;
    session.Begin(file, "");  // nothing configured anywhere
    try {
        session.Sink()->DeliverPdf("%PDF-", "Teste", {});
        ADD_FAILURE() << "a job without a destination was taken";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Nenhuma impressora configurada.");
    }

    auto memory = std::make_shared<MemorySink>();
    EXPECT_EQ(session.SetSink(memory), nullptr);
    file.WriteString("Impressao", "Destino", "pdf:/srv/configurada");
    session.Begin(file, "pdf:/srv/desta_vez");
    EXPECT_EQ(session.Sink(), memory);
    {
        ScopedRedirection redirection(session);
        redirection.To("pdf:/srv/roteiro");
        EXPECT_EQ(FolderOf(session), "/srv/roteiro");
        EXPECT_NE(session.Sink(), memory);
    }
    EXPECT_EQ(session.Sink(), memory);
    EXPECT_EQ(session.SetSink(nullptr), memory);
}

// A wrong setting does not stop the session from beginning: the job that meets it
// is told, and once the file is put right the next job prints.
TEST(PrintSession, SettingsAreReadWhenAJobPrints) {
    TempDir tmp{"korva_print"};
    const std::string path = (tmp.path / "settings.ini").string();
    ui::FileSettings file(path);
    std::filesystem::create_directories(tmp.path / "impressos");
    file.WriteString("Impressao", "Destino", "pdf:" + (tmp.path / "impressos").string());
    file.WriteString("Impressao", "TempoLimite", "abc");
    PrintSession session;
    session.Begin(file, "");
    try {
        session.Sink()->DeliverPdf("%PDF-1.4", "Teste", {});
        ADD_FAILURE() << "printed";
    } catch (const PrintError& e) {
        EXPECT_EQ(std::string(e.what()), "Configuração de impressão inválida em " + path +
                                             ": TempoLimite=abc (use um número inteiro de segundos maior que zero).");
    }
    file.WriteString("Impressao", "TempoLimite", "30");
    session.Sink()->DeliverPdf("%PDF-1.4", "Teste", {});
    EXPECT_FALSE(std::filesystem::is_empty(tmp.path / "impressos"));
}

}  // namespace
}  // namespace print
