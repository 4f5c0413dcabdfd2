// Where a module's session prints: the destination the host named over the settings
// file's, a script's redirection until it ends, a destination installed before DBSync.
#include <gtest/gtest.h>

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

// The reports' folder of a session's sink, "?" for a sink not made from settings.
std::string FolderOf(const PrintSession& session) {
    auto* family = dynamic_cast<FamilySink*>(session.Sink().get());
    return family ? family->Reports().Settings().folder : "?";
}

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
        session.Redirect(file, "pdf:/srv/roteiro");
        EXPECT_EQ(FolderOf(session), "/srv/roteiro");
        EXPECT_THROW(session.Redirect(file, "fax:123"), PrintError);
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
    EXPECT_FALSE(session.Configured());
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
        ScopedRedirection redirection(file, session);
        redirection.To("pdf:/srv/roteiro");
        EXPECT_EQ(FolderOf(session), "/srv/roteiro");
    }
    EXPECT_EQ(session.Sink(), memory);
    EXPECT_EQ(session.SetSink(nullptr), memory);
    EXPECT_FALSE(session.Configured());
}

}  // namespace
}  // namespace print
