// Occurrences and attachments of a payable title: the complement each type fills, the checks
// of a registration and of a deletion in their order, the attachment's plain file name, its
// bytes kept or replaced, and opening it through the private folder (programs are not opened).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "payables/Anexos.h"
#include "payables/Ocorrencias.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.sql.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/tests/Titulos.h"

namespace {

using titulos_teste::Titulos;

// Checks the rules for a payable title's occurrences and attachments, first by calling the
// functions and then through the screens. The checking functions return an optional refusal, and
// Recusa turns it into its message or "<aceita>", so one text comparison covers both outcomes. The
// fixture stores title 1 and seven occurrence types, and Registrada adds occurrences straight to
// the table. The screen tests open the editor from the list, queue each dialog's answers before
// the click that opens it, and compare what is shown with what is stored.
std::string Recusa(const std::optional<titulos::TRecusa>& r) { return r ? r->mensagem : "<aceita>"; }

// No fixture is needed, as both functions work on the name alone. Folders are cut at either kind
// of slash and control characters are dropped; when nothing usable remains, as with "..", "pasta/"
// or a lone tab, the name becomes "anexo".
TEST(NomeAnexo, SoONomeSimplesDoArquivo) {
    struct Caso {
        const char* nome;
        const char* simples;
        // Judged by the extension without regard to case: "instala.Sh" counts as a program, while
        // the plain name keeps its capitals.
        bool executavel;
    };
    const Caso casos[] = {
        {"../x.pdf", "x.pdf", false},
        {"a\\b.exe", "b.exe", true},
        {"rel\natorio.pdf", "relatorio.pdf", false},
        {"C:\\Notas\\2024\\nota.xml", "nota.xml", false},
        {"/etc/passwd", "passwd", false},
        {"..", "anexo", false},
        {"pasta/", "anexo", false},
        {"boleto.PDF", "boleto.PDF", false},
        {"instala.Sh", "instala.Sh", true},
        {"atalho.desktop", "atalho.desktop", true},
        {"\t", "anexo", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(anexos::NomeSimples(c.nome), c.simples);
        // Receives the raw name, folders included, so "a\b.exe" must be recognised without a call
        // to NomeSimples first.
        EXPECT_EQ(anexos::TipoExecutavel(c.nome), c.executavel);
    }
}

// Occurrences hang on title 1 unless a test says otherwise, and title 2 plays the stranger whose
// rows must be left alone.
class OcorrenciasAnexos : public Titulos {
public:
    // The inherited SetUp goes first, since the lines after it already use the database and the
    // employees it leaves there.
    void SetUp() override {
        Titulos::SetUp();
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        // The bank number differs from the title's number, T1, so the tests can tell which of the
        // two a type copied into the complement.
        Titulo(1, "NUMERO_TITULO_BANCO = '000123'");
        struct Tipo {
            int id, complemento;
            const char *tipo, *campo;
            int atualiza;
        };
        // Types 1 to 3 share the kind C and differ in the field they copy: U takes the title's
        // number, R the bank number, and G gives just ".". Type 4 asks for a date, 5 and 6 need no
        // typing, and 7 has a kind with no rule of its own and is left to the user. Only 4 and 5
        // are marked as updating the title, which is what the deletion order looks at.
        for (const Tipo& o : {Tipo{1, 1, "C", "U", 0}, Tipo{2, 1, "C", "R", 0}, Tipo{3, 1, "C", "G", 0}, Tipo{4, 1, "D", "", 1},
                              Tipo{5, 1, "V", "", 1}, Tipo{6, 0, "", "", 0}, Tipo{7, 1, "X", "", 0}})
            t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", o.id}, {"DESCRICAO", "TIPO " + std::to_string(o.id)},
                                                    {"COMPLEMENTO", o.complemento}, {"TIPO_COMPLEMENTO", o.tipo},
                                                    {"CAMPO_MODIFICACAO", o.campo}, {"ATUALIZA_TITULO", o.atualiza}});
        // Type 7 is granted to another user only.
        t.Insert("KORVA_FIN.OCORRENCIA_PAGAR_USUARIO", {{"ID_OCORRENCIA_PAGAR", 7}, {"USUARIO", "OUTRO"}});
    }
    // Starts at 100 and grows with each call, so numbers are not reused inside a test even after a
    // case has emptied the table.
    int historico = 100;
    // Inserts without going through the registration checks, so a test can build rows the screen
    // would refuse, such as one of type 7. The optional extra is a SET list run on the new row
    // only; it can even move the row to another title.
    int Registrada(int tipo, core::TDateTime criacao, const std::string& extra = "") {
        t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA", {{"ID_HISTORICO_OCORRENCIA", historico}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                    {"ID_OCORRENCIA_PAGAR", tipo}, {"DATA_CRIACAO", criacao},
                                                    {"COMPLEMENTO", "."}});
        if (!extra.empty())
            t.Exec("UPDATE KORVA_FIN.HISTORICO_OCORRENCIA SET " + extra +
                   " WHERE ID_HISTORICO_OCORRENCIA = " + std::to_string(historico));
        // Returns the number just used and only then advances it. The UPDATE above relies on the
        // counter still pointing at the new row.
        return historico++;
    }
};

// The complement comes from the type and from the title open in the list, so AbreTitulos must run
// before the first call.
TEST_F(OcorrenciasAnexos, ComplementoQueCadaTipoPreenche) {
    Lista().AbreTitulos(1, 0);
    struct Caso {
        int tipo;
        const char* mascara;
        const char* valor;  // nullptr: typed by the user
        bool editavel;
    };
    // For type 1 the value is T1 and for type 2 it is 000123, and the user may change both. A "."
    // fills the complement of types that ask for nothing, and those are locked. Types 4 and 7
    // start without a value, and only 4 brings an input mask.
    const Caso casos[] = {
        {1, "", "T1", true}, {2, "", "000123", true}, {3, "", ".", false},  {4, "!99/99/0000;0;", nullptr, true},
        {5, "", ".", false}, {6, "", ".", false},     {7, "", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const ocorrencias::TComplemento k = ocorrencias::ComplementoDoTipo(c.tipo, *lista->Q_TituloPagar);
        EXPECT_TRUE(k.existe);
        EXPECT_EQ(k.descricao, "TIPO " + std::to_string(c.tipo));
        EXPECT_EQ(k.mascara, c.mascara);
        // A missing value becomes "<digitado>" before comparing, so a type that returned an empty
        // text instead of no value would fail.
        EXPECT_EQ(k.valor.value_or("<digitado>"), c.valor ? c.valor : "<digitado>");
        EXPECT_EQ(k.editavel, c.editavel);
    }
    // An unknown type is reported through existe and not by a failure, so callers have to look at
    // it before using the other fields.
    EXPECT_FALSE(ocorrencias::ComplementoDoTipo(99, *lista->Q_TituloPagar).existe);
}

// Type 7 is refused while its grants name only another user. Types without grants, such as 1 and
// 6, are open to the user. A grant row thus restricts a type as soon as the first one is stored.
TEST_F(OcorrenciasAnexos, RegistroConfereOTipoEOComplemento) {
    const std::string semPermissao = "Operação não permitida! Usuário: \"" + UsuarioAtual() +
                                     "\", não tem permissão na oocorrencia a pagar: \"TIPO 7\".  Por favor, verifique!";
    EXPECT_EQ(Recusa(ocorrencias::ChecaOcorrencia(7, "x")), semPermissao);
    EXPECT_EQ(Recusa(ocorrencias::ChecaOcorrencia(1, "")), "Por Favor informe o Complemento!");
    // The "." given to types without a complement passes as filled in; only an empty text is
    // refused.
    EXPECT_EQ(Recusa(ocorrencias::ChecaOcorrencia(6, ".")), "<aceita>");
    // A grant for the user beside the existing one for OUTRO is enough; the other user's row does
    // not get in the way.
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR_USUARIO", {{"ID_OCORRENCIA_PAGAR", 7}, {"USUARIO", usuario}});
    EXPECT_EQ(Recusa(ocorrencias::ChecaOcorrencia(7, "x")), "<aceita>");

    // The note has 1,100 characters and 1,024 are expected back, so a long note is cut and not
    // refused. The same row shows that the current user is stored and that the date carries no
    // time of day.
    const std::int64_t id = ocorrencias::GravaOcorrencia({1, 1, "T1", std::string(1100, 'o')});
    EXPECT_EQ(Texto("SELECT ID_OCORRENCIA_PAGAR || '/' || SEQUENCIAL_TITULO_PAGAR || '/' || COMPLEMENTO || '/' || USUARIO || "
                    "'/' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') || '/' || LENGTH(OBSERVACAO) FROM KORVA_FIN.HISTORICO_OCORRENCIA "
                    "WHERE ID_HISTORICO_OCORRENCIA = " + std::to_string(id)),
              "1/1/T1/" + UsuarioAtual() + "/13/03/2024 00:00/1024");
}

// Deletion is checked in two stages, and each case states the answer of both. ChecaPedidoExclusao
// looks at the user's right, the type's grants and the link to logistics; ExcluiOcorrencia looks
// at the fixed-day rule and the order of creation. The second does not repeat the first, as the
// pairs of a refusal and "<aceita>" show, so a caller must ask for both in turn.
TEST_F(OcorrenciasAnexos, ExclusaoNaOrdemDasRegras) {
    const core::TDateTime dia = core::EncodeDate(2024, 3, 1);
    struct Caso {
        const char* nome;
        std::function<int()> prepara;
        std::string pedido, exclusao;
    };
    // Applies when three things hold together: the occurrence has an invoice, its origin is A and
    // its note begins with "(CVF)". The three cases after the refused one break one condition each
    // and are accepted.
    const std::string cvf = "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento "
                            "em dias Fixo. Por favor verifique.";
    const std::string ordem = "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                              "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a "
                              "primeira a ser excluída.";
    const Caso casos[] = {
        {"livre (a logística é de outra)",
         [&] {
             // The logistics row points at occurrence 9999, so a check that asked only whether the
             // table had rows would wrongly refuse this one.
             t.Insert("KORVA_FIN.OCORRENCIA_LOGISTICA", {{"ID_OCORRENCIA_LOGISTICA", 76}, {"ID_HISTORICO_OCORRENCIA", 9999}});
             return Registrada(1, dia);
         },
         "<aceita>", "<aceita>"},
        {"sem direito de excluir",
         [&] {
             t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0 WHERE CODIGO_FUNCIONARIO = 1");
             return Registrada(1, dia);
         },
         "Usuário não possui permissão para excluir a Ocorrência !", "<aceita>"},
        {"sem funcionário",
         [&] {
             // Without an employee row there is no permission to read, and the answer is the same
             // refusal as for a permission of 0.
             t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = 1");
             return Registrada(1, dia);
         },
         "Usuário não possui permissão para excluir a Ocorrência !", "<aceita>"},
        {"tipo de outro usuário", [&] { return Registrada(7, dia); },
         "Operação não permitida! Usuário: \"" + UsuarioAtual() +
             "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
         "<aceita>"},
        {"da logística",
         [&] {
             // The occurrence is stored first because the logistics row needs its number. The
             // refusal must quote 77, the logistics key, and not the occurrence's own.
             const int h = Registrada(1, dia);
             t.Insert("KORVA_FIN.OCORRENCIA_LOGISTICA", {{"ID_OCORRENCIA_LOGISTICA", 77}, {"ID_HISTORICO_OCORRENCIA", h}});
             return h;
         },
         "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por favor, efetue a exclusão pela "
         "tela de Ocorrência de Logística.",
         "<aceita>"},
        {"regra de dia fixo",
         [&] { return Registrada(1, dia, "SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'A', OBSERVACAO = '(CVF) dia 10'"); },
         "<aceita>", cvf},
        {"(CVF) sem nota", [&] { return Registrada(1, dia, "ORIGEM = 'A', OBSERVACAO = '(CVF) dia 10'"); }, "<aceita>",
         "<aceita>"},
        {"(CVF) digitada", [&] { return Registrada(1, dia, "SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'M', OBSERVACAO = '(CVF)'"); },
         "<aceita>", "<aceita>"},
        {"(CVF) no meio", [&] { return Registrada(1, dia, "SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'A', OBSERVACAO = 'x (CVF)'"); },
         "<aceita>", "<aceita>"},
        {"a mais antiga das que atualizam",
         [&] {
             // Types 4 and 5 both update the title. The older one is refused while the newer
             // stands, even though the two are of different types.
             const int antiga = Registrada(4, dia);
             Registrada(5, dia + 1);
             return antiga;
         },
         "<aceita>", ordem},
        {"a mais nova das que atualizam",
         [&] {
             Registrada(4, dia);
             return Registrada(5, dia + 1);
         },
         "<aceita>", "<aceita>"},
        {"a mais nova das que atualizam, antes de uma que não atualiza e de outro título",
         [&] {
             // Two later rows are ignored: type 1 does not update the title, and the type 4 row
             // belongs to title 2. Order matters only among updating occurrences of the same
             // title.
             const int h = Registrada(5, dia);
             Registrada(1, dia + 1);
             Registrada(4, dia + 2, "SEQUENCIAL_TITULO_PAGAR = 2");
             return h;
         },
         "<aceita>", "<aceita>"},
        {"uma que não atualiza, antes de outras",
         [&] {
             // An occurrence that does not update the title is outside the order rule, so a newer
             // updating one does not hold it back.
             const int antiga = Registrada(1, dia);
             Registrada(5, dia + 1);
             return antiga;
         },
         "<aceita>", "<aceita>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.HISTORICO_OCORRENCIA");
        t.Exec("DELETE FROM KORVA_FIN.OCORRENCIA_LOGISTICA");
        // Employees are stored afresh for each case because two of the cases change or delete the
        // user's row, and the next case must not inherit that.
        t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
        // Another employee who may delete, read first: only the user's own row counts.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"PERMITE_EXCLUIR_OCORRENCIA", 1}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"PERMITE_EXCLUIR_OCORRENCIA", 1}});
        const int h = c.prepara();
        EXPECT_EQ(Recusa(ocorrencias::ChecaPedidoExclusao(h)), c.pedido);
        // Counted after the request check, which must not delete, and just before the deletion. An
        // accepted deletion takes away exactly one row, of whatever title, and a refused one takes
        // none.
        const int antes = Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA");
        EXPECT_EQ(Recusa(ocorrencias::ExcluiOcorrencia(h)), c.exclusao);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA"), c.exclusao == "<aceita>" ? antes - 1 : antes);
    }
}

// One attachment goes through its whole life: refused, stored, renamed, replaced, opened, refused
// as a program and deleted. The other title's row is read again at the end to show it was never
// touched.
TEST_F(OcorrenciasAnexos, AnexoGravadoTrocadoEAberto) {
    // Another title's attachment, stored first: nothing here touches it.
    const std::int64_t outro = anexos::GravaAnexo({0, 2, "Outro", "outro.pdf", std::string("outro")});
    const std::string doOutro = "SELECT NOME_ARQUIVO || '/' || DESCRICAO || '/' || LENGTH(ARQUIVO) FROM "
                                "KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = " + std::to_string(outro);
    anexos::TAnexo a{0, 1, "", "", std::string("%PDF-1.4 um")};
    // The two refusals are told apart by what is left out: here a description without a file name,
    // next a file name without a description.
    EXPECT_EQ(Recusa(anexos::ChecaAnexo({0, 1, "Boleto", "", {}})),
              "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    EXPECT_EQ(Recusa(anexos::ChecaAnexo({0, 1, "", "x.pdf", {}})),
              "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    a.descricao = "Boleto";
    a.nomeArquivo = "../x.pdf";
    // A key of 0 stores a new attachment and the new key is returned; the later calls pass that
    // key and change the same row. The folder part of "../x.pdf" is dropped on storing.
    const std::int64_t id = anexos::GravaAnexo(a);
    const std::string linha = "SELECT NOME_ARQUIVO || '/' || DESCRICAO || '/' || LENGTH(ARQUIVO) FROM "
                              "KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = " + std::to_string(id);
    // The last figure is the length in bytes: "%PDF-1.4 um" has 11. It stays at 11 when no content
    // is passed and becomes 14 with "%PDF-1.7 novo!", which is how the test tells bytes kept from
    // bytes replaced.
    EXPECT_EQ(Texto(linha), "x.pdf/Boleto/11");
    // Only the description changes: the bytes stay.
    anexos::GravaAnexo({id, 1, "Boleto de março", "x.pdf", std::nullopt});
    EXPECT_EQ(Texto(linha), "x.pdf/Boleto de março/11");
    // Another file replaces name and bytes.
    anexos::GravaAnexo({id, 1, "Boleto de março", "C:\\docs\\novo.pdf", std::string("%PDF-1.7 novo!")});
    EXPECT_EQ(Texto(linha), "novo.pdf/Boleto de março/14");

    // No value means the file was handed over for opening; otherwise the result is the message for
    // the user. The path has to be taken from the recorded call, as the function does not return
    // it.
    EXPECT_FALSE(anexos::AbreAnexo(id).has_value());
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    const std::string caminho = robot.ShellCalls().back().target;
    EXPECT_EQ(robot.ShellCalls().back().verb, "open");
    EXPECT_EQ(caminho.substr(caminho.find_last_of('/') + 1), "novo.pdf");
    // Reads the file back from disk, since a right name alone would not show that the newest bytes
    // were written and not the first version's.
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    EXPECT_EQ(conteudo.str(), "%PDF-1.7 novo!");
    // A second opening never writes through the first file.
    anexos::AbreAnexo(id);
    ASSERT_EQ(robot.ShellCalls().size(), 2u);
    // The path must differ although the attachment and its plain name are the same, so each
    // opening gets a place of its own.
    EXPECT_NE(robot.ShellCalls().back().target, caminho);

    // A stored name with folder parts and a newline still opens under its plain name.
    const std::string desteAnexo = " WHERE ID_TITULO_PAGAR_ANEXOS = " + std::to_string(id);
    // Written straight to the table, because GravaAnexo would have stored the plain name. The
    // opening therefore has to simplify the name again and not count on what was stored.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = '../../rel' || CHR(10) || 'at.txt'" + desteAnexo);
    anexos::AbreAnexo(id);
    ASSERT_EQ(robot.ShellCalls().size(), 3u);
    EXPECT_EQ(robot.ShellCalls().back().target.substr(robot.ShellCalls().back().target.find_last_of('/') + 1), "relat.txt");

    // A program is not handed to the desktop.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = 'a\\b.exe'" + desteAnexo);
    EXPECT_EQ(anexos::AbreAnexo(id).value_or("-"),
              "O arquivo \"b.exe\" é um programa e não será aberto. Salve-o e verifique-o antes de usar.");
    // Still three calls: the message came back and nothing was opened. It names "b.exe", without
    // the folder part that was stored.
    EXPECT_EQ(robot.ShellCalls().size(), 3u);

    anexos::ExcluiAnexo(id);
    // The one row left is the other title's, and the next check reads its name, description and 5
    // bytes unchanged.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS"), 1);
    EXPECT_EQ(Texto(doOutro), "outro.pdf/Outro/5");
}

// The tab "Ocorrências" as a clerk uses it: an occurrence registered in its dialog after two
// refusals that write nothing, its note read in the viewer, a deletion refused because the
// occurrence belongs to logistics, and one confirmed.
TEST_F(OcorrenciasAnexos, TelaDeOcorrencias) {
    // Another title's occurrence: never shown here.
    t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA", {{"ID_HISTORICO_OCORRENCIA", 900}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                {"ID_OCORRENCIA_PAGAR", 1}, {"DATA_CRIACAO", core::EncodeDate(2024, 3, 1)},
                                                {"COMPLEMENTO", "."}});
    Lista().AbreTitulos(1, 0);
    // Counts in the table and not in the grid, so a refusal that left a row behind would be
    // noticed even if the screen did not show it.
    const auto doTitulo = [&] {
        return Conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        robot.SelectPage(*d.PageControl1, *d.TabSheet5);
        // With no occurrence on the title there is nothing to delete. The button comes on after
        // the registration and goes off again when the last row is deleted.
        EXPECT_FALSE(d.b_del_ocorrencia->Enabled());
        // Set up inside the editor's own callback, because this dialog opens from a button there,
        // and before that button is clicked further down.
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Ocorrencia& o = *d.F_Titulo_Pagar_Detalhe_Ocorrencia;
            EXPECT_FALSE(o.edtData->Enabled());
            // A type granted to another user only.
            robot.Replace(*o.DBEdit1, "7");
            robot.ExpectMessageContaining("não tem permissão na oocorrencia a pagar: \"TIPO 7\"");
            robot.ExpectMessageContaining("não tem permissão na oocorrencia a pagar: \"TIPO 7\"");
            robot.Click(*o.B_Grava);
            // A date type left without its date.
            robot.Replace(*o.DBEdit1, "4");
            robot.Replace(*o.memObservacao, "sem data");
            robot.ExpectMessage(ui::mtWarning, "Por Favor informe o Complemento!");
            robot.Click(*o.B_Grava);
            // Neither the type without permission nor the missing date may have stored a row, and
            // the dialog stays open so the entry can be corrected.
            EXPECT_EQ(doTitulo(), 0);
            // The title's number fills the complement.
            robot.Replace(*o.DBEdit1, "1");
            robot.Replace(*o.memObservacao, std::string(300, 'n'));
            robot.Click(*o.memObservacao);
            EXPECT_EQ(o.lblDescricao->Caption(), "TIPO 1");
            EXPECT_EQ(o.edtComplemento->Text(), "T1");
            robot.Click(*o.B_Grava);
        });
        robot.Click(*d.b_add_ocorrencia);
        EXPECT_EQ(doTitulo(), 1);
        EXPECT_EQ(Texto("SELECT ID_OCORRENCIA_PAGAR || '/' || COMPLEMENTO || '/' || LENGTH(OBSERVACAO) FROM "
                        "KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                  "1/T1/300");
        // The grid must show the new row without the title being reopened, and one row only: title
        // 2's occurrence 900 stays out.
        ASSERT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 1);
        EXPECT_TRUE(lista->Q_TituloPagar->Editing());
        EXPECT_TRUE(d.b_del_ocorrencia->Enabled());

        // The note's first 250 characters, in the viewer opened from the column "Descrição".
        std::string lida;
        robot.OnModal("TF_Titulo_Pagar_Ocorrencia", [&](ui::Form& f) {
            lida = static_cast<TF_Titulo_Pagar_Ocorrencia&>(f).Memo1->Text();
            robot.Click(*static_cast<TF_Titulo_Pagar_Ocorrencia&>(f).B_Sair);
        });
        // The text is copied out of the viewer while it is open and compared after it has closed.
        // All 300 characters were stored, but the viewer gives only 250.
        robot.ClickCell(*d.DBGrid4, 0, d.DBGrid4->ColumnByField("DESCRICAO_OCORRENCIA"));
        EXPECT_EQ(lida, std::string(250, 'n'));

        // Linked to a logistics occurrence: refused before the question.
        const std::int64_t h = d.Q_HistoricoOcorrencia->FieldByName("ID_HISTORICO_OCORRENCIA")->AsInteger();
        t.Insert("KORVA_FIN.OCORRENCIA_LOGISTICA", {{"ID_OCORRENCIA_LOGISTICA", 76}, {"ID_HISTORICO_OCORRENCIA", h}});
        robot.ExpectMessage(ui::mtInformation,
                            "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (76). Por favor, "
                            "efetue a exclusão pela tela de Ocorrência de Logística.");
        // Only the information message is queued and no question, so the logistics check has to
        // come before the user is asked to confirm.
        robot.Click(*d.b_del_ocorrencia);
        EXPECT_EQ(doTitulo(), 1);
        // With the logistics link gone the same occurrence can be deleted, which leaves only the
        // question to decide: No keeps the row and Yes removes it.
        t.Exec("DELETE FROM KORVA_FIN.OCORRENCIA_LOGISTICA");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrNo);
        robot.Click(*d.b_del_ocorrencia);
        EXPECT_EQ(doTitulo(), 1);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*d.b_del_ocorrencia);
        EXPECT_EQ(doTitulo(), 0);
        EXPECT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 0);
        EXPECT_FALSE(d.b_del_ocorrencia->Enabled());
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

// The dialog's type search offers only the types the user may use, by their description.
TEST_F(OcorrenciasAnexos, PesquisaSoOsTiposPermitidos) {
    // Returns the codes found for a search word in one text, each followed by a space, so "3 "
    // means that type 3 was the only match.
    const auto codigos = [](const char* palavra) {
        return titulos_teste::CodigosDaPesquisa(U_Titulo_Pagar_Detalhe_Ocorrencia_sql::PesquisaOcorrencia, palavra);
    };
    // Type 7 is another user's.
    EXPECT_EQ(codigos("TIPO%"), "1 2 3 4 5 6 ");
    EXPECT_EQ(codigos("TIPO 3%"), "3 ");
}

// The tab "Anexos": a file chosen and stored with its bytes after the refusal of an
// attachment without a file, its description changed keeping the bytes, opened from its
// link, and deleted after the question.
TEST_F(OcorrenciasAnexos, TelaDeAnexos) {
    const std::string pasta = ::testing::TempDir() + "anexos_tela";
    std::filesystem::create_directories(pasta);
    const std::string arquivo = pasta + "/boleto março.pdf";
    {
        // The inner block closes the stream, so the bytes are on disk before the dialog reads the
        // file.
        std::ofstream f(arquivo, std::ios::binary);
        f << "%PDF-1.4 boleto";
    }
    // Selects by title and not by key, as the screen does not hand the new key to the test. It
    // counts on title 1 having a single attachment.
    const std::string linha = "SELECT NOME_ARQUIVO || '/' || DESCRICAO || '/' || LENGTH(ARQUIVO) FROM "
                              "KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 1";
    // Another title's attachment: never shown here.
    anexos::GravaAnexo({0, 2, "Outro", "outro.pdf", std::string("outro")});
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        robot.SelectPage(*d.PageControl1, *d.tabAnexos);
        // Adding is possible on an empty list, while changing needs a row and is enabled only once
        // the first file is stored.
        EXPECT_TRUE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Anexos& a = *d.F_Titulo_Pagar_Detalhe_Anexos;
            robot.Replace(*a.edtDescricao, "Boleto");
            // The description is already filled in, so the missing file is the only reason left
            // for a refusal.
            robot.ExpectMessage(ui::mtError, "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            robot.Click(*a.B_Grava);
            robot.ExpectOpenFile(arquivo);
            robot.Click(*a.B_Anexo);
            // Only the plain name is shown, though the robot supplied a full path; the space and
            // the "ç" are kept.
            EXPECT_EQ(a.edtArquivo->Text(), "boleto março.pdf");
            robot.Click(*a.B_Grava);
        });
        robot.Click(*d.B_AdicionaAnexos);
        EXPECT_EQ(Texto(linha), "boleto março.pdf/Boleto/15");
        ASSERT_EQ(d.Q_TituloPagarAnexos->RecordCount(), 1);
        EXPECT_TRUE(d.B_ModificaAnexos->Enabled());

        // A file chosen and then abandoned is not stored by the next opening.
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Anexos& a = *d.F_Titulo_Pagar_Detalhe_Anexos;
            robot.ExpectOpenFile(arquivo);
            robot.Click(*a.B_Anexo);
            robot.Click(*a.B_Sair);
        });
        robot.Click(*d.B_ModificaAnexos);
        {
            // The file on disk now has 5 bytes in place of 15. If saving the description read the
            // file again, or kept the choice abandoned just before, the stored length would
            // change.
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            f << "outro";
        }
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Anexos", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Anexos& a = *d.F_Titulo_Pagar_Detalhe_Anexos;
            EXPECT_EQ(a.edtArquivo->Text(), "boleto março.pdf");
            robot.Replace(*a.edtDescricao, "Boleto de março");
            robot.Click(*a.B_Grava);
        });
        robot.Click(*d.B_ModificaAnexos);
        // The description is new and the length is still 15, so the stored bytes were left as they
        // were.
        EXPECT_EQ(Texto(linha), "boleto março.pdf/Boleto de março/15");

        robot.ClickCell(*d.cxGridAnexosDBTV, 0, d.cxGridAnexosDBTV->ColumnByField("NOME_ARQUIVO"));
        ASSERT_EQ(robot.ShellCalls().size(), 1u);
        // The opened copy must hold the original text. The source file says "outro" by now, so the
        // bytes can only have come from the database.
        std::ifstream aberto(robot.ShellCalls().back().target, std::ios::binary);
        std::stringstream conteudo;
        conteudo << aberto.rdbuf();
        EXPECT_EQ(conteudo.str(), "%PDF-1.4 boleto");

        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrNo);
        robot.Click(*d.B_ExcluiAnexos);
        // The table holds two rows, this title's and title 2's; after the answer Yes one remains,
        // and the editor's own list is empty.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS"), 2);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*d.B_ExcluiAnexos);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS"), 1);
        EXPECT_EQ(d.Q_TituloPagarAnexos->RecordCount(), 0);
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        // Leaving asks about saving the title because working with its attachments marked it as
        // changed. The deletion above is already done by then and does not depend on this answer.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

}  // namespace
