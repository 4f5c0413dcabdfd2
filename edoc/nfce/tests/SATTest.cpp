/*
 * Drives the CF-e SAT path against loopback servers: a coupon row becomes a TX2 text, goes out
 * over HTTP, and the reply settles the row. The tests enter at two levels, through `PontoVenda`
 * and its service for sending, resending and cancelling, and through `TSAT` directly for text
 * generation, settings checks, consult replies and PDF printing. The fixture joins a file
 * database, two fake servers and a temporary settings file, and the fake SAT's request log is the
 * evidence of what was sent. Database changes have to come before the `TSAT` is made, because its
 * constructor already checks the settings. Cases that alter settings or need another coupon number
 * take a database of their own.
 */
#include "edoc/nfce/SAT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "edoc/nfce/ServicoNFCe.h"
#include "edoc/nfce/tests/Comum.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_sat/FakeSat.h"
#include "testing/pdv/CupomDemo.h"
#include "testing/pdv/PontoVenda.h"

namespace {

using V = db::Value;

using pdv::PontoVenda;

// Returns the values of the lines that start with `campo=`, in text order, so repeated fields can
// be compared by position. A missing field gives an empty vector and a field written without a
// value gives one empty string; the tests depend on that difference. For instance `CMP_WA03=03`
// followed by `CMP_WA03=01` gives {"03", "01"}.
std::vector<std::string> ValoresSat(const std::string& texto, const std::string& campo) {
    std::vector<std::string> v;
    std::size_t p = 0;
    while (p < texto.size()) {
        auto fim = texto.find('\n', p);
        std::string l = texto.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
        // Splitting is on LF alone, so the CR of a CRLF text must go or it would stay at the end
        // of the value.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // The equals sign is part of the prefix, so a field whose name merely begins with `campo`
        // does not match.
        if (l.rfind(campo + "=", 0) == 0) v.push_back(l.substr(campo.size() + 1));
        if (fim == std::string::npos) break;
        p = fim + 1;
    }
    return v;
}

// The demo coupon at a point of sale whose SAT's server is the loopback fake, the server's
// identification in the installation's settings file.
class SAT : public ::testing::Test {
protected:
    // Both fake servers are members, already constructed when this body runs, so their ports can
    // be written into the parameter rows here.
    SAT() : db_(testing_db::Storage::File) {
        cupom_demo::Insere(db_);
        db_.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + edoc_.Host() + "', EDOC_PORTA = '" +
                 std::to_string(edoc_.Porta()) + "'");
        db_.Exec("UPDATE KORVA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = '" + std::to_string(sat_.Porta()) + "'");
        // The process number keeps test processes running side by side out of each other's folder.
        pasta_ = std::filesystem::temp_directory_path() / ("sat-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
        ajustes_ = (pasta_ / "settings.ini").string();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything reads it. The password holds both `&` and `=` on purpose: a reader that
        // cut at the last equals sign, or a cookie that did not protect the ampersand, would alter
        // it.
        std::ofstream(ajustes_) << "[SAT]\nCNPJ=12345678000195\nGrupo=Loja\nUsuario=pdv\nSenha=s&nha=1\n";
    }
    ~SAT() override { std::filesystem::remove_all(pasta_); }

    // Made on the first call, which lets a test change the rows beforehand. Later calls return the
    // same object, so its tape keeps the lines of earlier operations.
    PontoVenda& Pdv() {
        if (!pdv_) {
            pdv_ = std::make_unique<PontoVenda>(db_.Database(), 1, 3);
            pdv_->Servico().arquivoAjustesSAT = ajustes_;
        }
        return *pdv_;
    }
    // The argument is pasted into the SELECT as it stands, so an expression such as a TO_CHAR call
    // works as well as a column name. It reads coupon 501 of the fixture's database only, and null
    // comes back as "".
    std::string Coluna(const std::string& c) {
        return nfce_tests::TextoDoValor(db_.Scalar("SELECT " + c + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 501"));
    }
    // Matches the whole line, leading spaces included, together with its colour; the weight is not
    // compared.
    bool NaFita(const std::string& texto, ui::TColor cor) {
        const auto& l = Pdv().Fita().Linhas();
        return std::any_of(l.begin(), l.end(), [&](const auto& x) { return x.texto == texto && x.cor == cor; });
    }
    // Counts requests by exact path since the log was last emptied, so a test that sent something
    // earlier has to clear the log first.
    int Pedidos(const std::string& caminho) {
        auto rs = sat_.Requisicoes();
        return int(std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return r.caminho == caminho; }));
    }

    // Declaration order matters: `pdv_` comes last and is destroyed first, while the database it
    // was built on still exists.
    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc edoc_;
    fake_sat::FakeSat sat_;
    std::filesystem::path pasta_;
    std::string ajustes_;
    std::unique_ptr<PontoVenda> pdv_;
};

TEST_F(SAT, SendAuthorisesPrintsAndKeepsTheText) {
    const TRetornoManager r =
        Pdv().Servico().EnviarCFeSAT(cupom_demo::kCupom, &Pdv().Fita(), PontoVenda::Normal(), TeCFE);
    EXPECT_EQ(r.situacao, "A");
    const auto cfe = sat_.BuscaCFe("501");
    ASSERT_TRUE(cfe);
    // Joining the columns makes one comparison cover the status and the identity the server gave,
    // and a failure shows the whole row at once.
    EXPECT_EQ(Coluna("SITUACAO") + "/" + Coluna("CHAVE_ACESSO") + "/" + Coluna("NUMERO_DOCUMENTO") + "/" +
                  Coluna("SERIE_NFE") + "/" + Coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"),
              "A/" + cfe->chave + "/" + cfe->numero + "/900004019/17/12/2026 10:20:31");
    EXPECT_TRUE(NaFita("      Autorizado o uso da CFe", ui::clGreen));
    // The row must hold exactly the text the server received, not a regenerated one.
    EXPECT_EQ(Coluna("TXT2"), cfe->tx2);
    // The server of the SAT was identified by the settings file's values.
    EXPECT_EQ(sat_.Requisicoes().front().cookie.at("senha"), "s&nha=1");
    EXPECT_TRUE(sat_.Requisicoes().front().cookieValido);
    // Printed on the server's printer right after it was issued.
    const auto rs = sat_.Requisicoes();
    EXPECT_EQ(rs.back().caminho, "/ManagerAPIWeb/nfce/imprime");
    EXPECT_EQ(rs.back().Parametro("Impressora"), "BALCAO 1");
    // The CF-e's text: header, items, payments in the SAT layout; cash last with its change.
    const std::string& t = cfe->tx2;
    // What stands before the first INCLUIR is the header, so this also proves that no other field
    // slips in ahead of it.
    EXPECT_EQ(t.substr(0, t.find("INCLUIR")), "Formato=tx2\r\nIdIntegracao=501\r\n");
    EXPECT_EQ(ValoresSat(t, "NUMEROCAIXA_B14"), std::vector<std::string>{"003"});
    EXPECT_EQ(ValoresSat(t, "CNPJ_C02"), std::vector<std::string>{"12345678000195"});
    // The field is present with an empty value; leaving the line out would give an empty vector
    // and fail.
    EXPECT_EQ(ValoresSat(t, "IM_C13"), std::vector<std::string>{""});
    EXPECT_EQ(ValoresSat(t, "XNOME_E04"), std::vector<std::string>{"JOAO DA SILVA"});
    EXPECT_EQ(ValoresSat(t, "XPROD_I04"),
              (std::vector<std::string>{"PICANHA BOVINA RESFRIADA", "LINGUICA TOSCANA", "CARVAO VEGETAL 5KG"}));
    EXPECT_EQ(ValoresSat(t, "CMP_WA03"), (std::vector<std::string>{"03", "01"}));
    // Values pair by position with the payment codes above: "03" carries 100.00 and "01" carries
    // 70.00.
    EXPECT_EQ(ValoresSat(t, "VMP_WA04"), (std::vector<std::string>{"100.00", "70.00"}));
    // Two rates for three items: one item writes no such field, so positions here cannot be
    // matched with the product names.
    EXPECT_EQ(ValoresSat(t, "PPIS_Q09"), (std::vector<std::string>{"0.0165", "0.0165"}));
    EXPECT_EQ(ValoresSat(t, "Impressora"), std::vector<std::string>{"BALCAO 1"});
    // SALVAR plus CR and LF is 6 + 2 = 8 characters, so the text must end right there.
    EXPECT_EQ(t.substr(t.size() - 8), "SALVAR\r\n");
}

// Without a tape the lines still reach the coupon row (the last one kept), uncoloured.
TEST_F(SAT, SendWithoutATape) {
    const TRetornoManager r = Pdv().Servico().EnviarCFeSAT(cupom_demo::kCupom, nullptr, PontoVenda::Normal(), TeCFE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(Coluna("LOG_OPERACAO_ENVIO"), std::string(40, '-'));
    // Null also reads as "" here, so this accepts a column that was never written.
    EXPECT_EQ(Coluna("LOG_OPERACAO_VENDA"), "");
    EXPECT_TRUE(Pdv().Fita().Linhas().empty());
}

// Each case changes the database, generates the text and checks it. `GerarTX2Sat` is called
// directly and nothing is sent, so no server needs to answer at the address given.
TEST_F(SAT, TextEdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&)> prepara;
        std::function<void(const std::string&)> confere;
    };
    const std::vector<Caso> casos{
        {"a buyer not named has no address", [](auto& d) { d.Exec("UPDATE KORVA_PDV.CUPOM SET CPF = '00000000000'"); },
         [](const std::string& t) {
             for (const char* c : {"XLGR_G02", "NRO_G03", "XBAIRRO_G05", "XMUN_G06", "UF_G07", "CPF_E03"})
                 EXPECT_TRUE(ValoresSat(t, c).empty()) << c;
             // Unlike the fields above, this one is still written for an unnamed buyer, only
             // without a value.
             EXPECT_EQ(ValoresSat(t, "CNPJ_E02"), std::vector<std::string>{""});
         }},
        {"homologation writes the layout's test numbers",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2"); },
         [](const std::string& t) {
             EXPECT_EQ(ValoresSat(t, "CNPJ_B11"), std::vector<std::string>{"22222222222222"});
             EXPECT_EQ(ValoresSat(t, "CNPJ_C02"), std::vector<std::string>{"11111111111111"});
             EXPECT_EQ(ValoresSat(t, "IE_C12"), std::vector<std::string>{"111111111111"});
         }},
        {"accents and ordinals made plain",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.CLIENTE SET RAZAO_SOCIAL = 'São João 1ª Via'"); },
         [](const std::string& t) {
             // The ordinal sign becomes a full stop, so "1ª" turns into "1.", while accented
             // letters lose only the accent.
             EXPECT_EQ(ValoresSat(t, "XNOME_E04"), std::vector<std::string>{"Sao Joao 1. Via"});
         }},
        {"the server's printer only for its own print form",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'L'"); },
         [](const std::string& t) { EXPECT_TRUE(ValoresSat(t, "Impressora").empty()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh database per case keeps one case's change from reaching the next.
        testing_db::TestDatabase d(testing_db::Storage::File);
        cupom_demo::Insere(d);
        d.Exec("UPDATE KORVA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = '1'");
        c.prepara(d);
        // Constructed after `prepara`, so the change is in place when the constructor reads the
        // settings.
        edoc::nfce::TSAT sat(d.Database(), cupom_demo::kCupom, tcDBE, ajustes_);
        edoc::nfce::ParametrosPDV p;
        // Read back from the row because one case changes it; a fixed value would hide that change
        // from the generator.
        p.forma_impressao = nfce_tests::TextoDoValor(d.Scalar("SELECT FORMA_IMPRESSAO FROM KORVA_PDV.PDV"));
        // The printer name stays filled in even for print form "L", so its absence from the text
        // can only come from the form.
        p.nfce_impressora = "BALCAO 1";
        TNFCe cfe;
        cfe.id_NFCe = cupom_demo::kCupom;
        sat.GerarTX2Sat(0, cfe, p);
        c.confere(cfe.NFCe->Text());
    }
}

// The `TSAT` constructor does the checking, so no request is needed. A case with an empty message
// is one that must construct without an exception. A software house CNPJ holding a single blank
// counts as missing.
TEST_F(SAT, MissingSettingsAreRefusedInTheirOrder) {
    struct Caso {
        std::string sql;
        std::string mensagem;
    };
    for (const Caso& c : std::vector<Caso>{
             {"UPDATE KORVA_PDV.PDV SET SAT_IP = NULL", edoc::nfce::kParametrosSAT},
             {"UPDATE KORVA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL",
              "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
              "korva_pdv.parametros campo sat_delimitador."},
             {"UPDATE KORVA_PDV.PARAMETRO_EMPRESA SET CNPJ_SOFTWARE_HOUSE = ' '",
              "O CNPJ da Software House não está parametrizado."},
             {"UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = NULL", "A assinatura do SAT não está parametrizada."},
             {"UPDATE KORVA_PDV.CLIENTE SET BAIRRO = NULL",
              "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do "
              "cliente."},
             {"UPDATE KORVA_PDV.CLIENTE SET CEP = NULL",
              "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
             // A buyer not named needs no address.
             {"UPDATE KORVA_PDV.CLIENTE SET BAIRRO = NULL, CEP = NULL, ENDERECO = NULL", ""},
         }) {
        SCOPED_TRACE(c.sql);
        testing_db::TestDatabase d(testing_db::Storage::File);
        cupom_demo::Insere(d);
        d.Exec("UPDATE KORVA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = '1'");
        // Must run after the address update: the first case clears `SAT_IP`, and the other order
        // would fill it in again.
        d.Exec(c.sql);
        if (c.mensagem.empty()) d.Exec("UPDATE KORVA_PDV.CUPOM SET CPF = '00000000000'");
        try {
            edoc::nfce::TSAT sat(d.Database(), cupom_demo::kCupom, tcDBE, ajustes_);
            // Reached only when construction succeeded, so a case that expects a message fails
            // here instead of passing unnoticed.
            EXPECT_TRUE(c.mensagem.empty());
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
}

TEST_F(SAT, RepliesTheClientRefuses) {
    struct Caso {
        const char* caminho;
        const char* resposta;
        std::string erro;
    };
    // One client serves all the replies, so a refused reply must not stop it from consulting
    // again.
    edoc::nfce::TSAT sat(db_.Database(), cupom_demo::kCupom, tcDBE, ajustes_);
    // The first reply is split with semicolons where the others use the bar, and is refused as a
    // delimiter problem. In the error reply only the third part is shown, with a space before it.
    for (const Caso& c : std::vector<Caso>{
             {"/ManagerAPIWeb/nfce/consultaoffline", "chave;1;06000", edoc::nfce::kDelimitadorSAT},
             {"/ManagerAPIWeb/nfce/consultaoffline", "", "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"},
             {"/ManagerAPIWeb/nfce/consultaoffline", "ERRO|EspdManSatException|SAT bloqueado", " SAT bloqueado"},
         }) {
        SCOPED_TRACE(c.resposta);
        sat_.Roteiro(c.caminho, c.resposta);
        try {
            sat.ConsultarCFeSAT();
            ADD_FAILURE();
        } catch (const edoc::nfce::ERegistroNaoEncontrado&) {
            // Not-found has its own handler ahead of the general one, so it fails the case rather
            // than being judged by its text.
            ADD_FAILURE();
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.erro);
        }
    }
    sat_.Roteiro("/ManagerAPIWeb/nfce/consultaoffline", "NENHUM REGISTRO FOI ENCONTRADO");
    EXPECT_THROW(sat.ConsultarCFeSAT(), edoc::nfce::ERegistroNaoEncontrado);
    // An unknown status leaves the coupon alone; a cancelled one already "C" changes nothing.
    sat_.Roteiro("/ManagerAPIWeb/nfce/consultaoffline", "K|1|06001|x|2026-12-17|10:00:00|9|x|x|texto");
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, "");
    // The reply named the key "K", so finding the demo key still there shows the row was not
    // touched.
    EXPECT_EQ(Coluna("SITUACAO") + Coluna("CHAVE_ACESSO"), "D" + std::string(cupom_demo::kChave));
    // Number 1 is a marker: together with the demo key it reveals whether the reply with key "K2"
    // rewrote a row that was already cancelled.
    db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'C', NUMERO_DOCUMENTO = 1");
    sat_.Roteiro("/ManagerAPIWeb/nfce/consultaoffline", "K2|1|07000|x|2026-12-17|10:00:00|9|x|x|texto");
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, "C");
    EXPECT_EQ(Coluna("CHAVE_ACESSO") + "/" + Coluna("NUMERO_DOCUMENTO"), std::string(cupom_demo::kChave) + "/1");
}

TEST_F(SAT, ResendAndCancellation) {
    // Sent once and cancelled at the SAT: the resend only settles the row.
    Pdv().Servico().EnviarCFeSAT(cupom_demo::kCupom, &Pdv().Fita(), PontoVenda::Normal(), TeCFE);
    // This is a copy, so the changed status reaches the fake only through `DefineCFe`.
    auto cfe = *sat_.BuscaCFe("501");
    cfe.status = "07000";
    sat_.DefineCFe(cfe);
    // The first send also called the send path; without clearing the log the count below would not
    // be zero.
    sat_.LimpaRequisicoes();
    EXPECT_TRUE(Pdv().Servico().ReenviarCFe(cupom_demo::kCupom, &Pdv().Fita(), PontoVenda::Normal(), "CAIXA3", TeCFE));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 0);
    EXPECT_EQ(Coluna("SITUACAO"), "C");

    // Unknown to the SAT and left in processing: back to entry and sent again.
    testing_db::TestDatabase d(testing_db::Storage::File);
    cupom_demo::Insere(d);
    d.Exec("UPDATE KORVA_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = '" + std::to_string(sat_.Porta()) + "'");
    d.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + edoc_.Host() + "', EDOC_PORTA = '" +
           std::to_string(edoc_.Porta()) + "'");
    // The new number makes the coupon unknown to the fake, which holds 501. Items and payments
    // must move with it, or the coupon would be sent without them.
    d.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P', ID_CUPOM = 502");
    d.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ID_CUPOM = 502");
    d.Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET ID_CUPOM = 502");
    PontoVenda outro(d.Database(), 1, 3);
    outro.Servico().arquivoAjustesSAT = ajustes_;
    EXPECT_TRUE(outro.Servico().ReenviarCFe(502, &outro.Fita(), PontoVenda::Normal(), "CAIXA3", TeCFE));
    EXPECT_EQ(nfce_tests::TextoDoValor(d.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM")), "A");

    struct Caso {
        const char* nome;
        bool caixaFechado;
        std::string situacao;
        bool aborta;
    };
    // Order matters, as both cases use the same coupon: the refused one leaves it "A" for the
    // second to cancel, whereas the reverse order would start the refusal on a coupon already "C".
    for (const Caso& c : std::vector<Caso>{{"cash closed", true, "A", true}, {"cancelled", false, "C", false}}) {
        SCOPED_TRACE(c.nome);
        if (c.caixaFechado)
            d.Insert("KORVA_PDV.FECHAMENTO", {{"ID_FECHAMENTO", V(1)}, {"SEQUENCIAL_PDV", V(3)},
                                              {"DATA_FECHAMENTO", V("17/12/2026 18:00")}});
        else
            d.Exec("DELETE FROM KORVA_PDV.FECHAMENTO");
        const std::string chave = sat_.BuscaCFe("502")->chave;
        auto cancela = [&] {
            outro.Servico().CancelarCFe(502, chave, "Desistiu", &outro.Fita(), "GERENTE", TeCFE);
        };
        if (c.aborta) EXPECT_THROW(cancela(), core::EAbort);
        else EXPECT_NO_THROW(cancela());
        EXPECT_EQ(nfce_tests::TextoDoValor(d.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM")), c.situacao);
        // Checked after the abort as well as after the success: neither may leave the connection
        // inside a transaction.
        EXPECT_FALSE(outro.Conexao().InTransaction());
    }
    // Index 0 also shows that the earlier resend raised no message of its own.
    EXPECT_EQ(outro.Mensagens().at(0),
              std::string(edoc::nfce::kErroCancelamento) + edoc::nfce::kCaixaFechado);
    EXPECT_EQ(sat_.BuscaCFe("502")->status, "07000");
}

}  // namespace

namespace {

// The CF-e's PDF comes only from the SAT's server, without its cookie: an answer naming
// another address is refused and that address hears nothing.
TEST_F(SAT, PdfOnlyFromTheSatServerWithoutItsCookie) {
    // Print form "L" makes the client download the PDF and hand it to `acaoArquivo`, which is the
    // path under test.
    db_.Exec("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    // The stranger listens on the same loopback host, so only the port tells the two servers
    // apart.
    fake_sat::FakeSat estranho;
    edoc::nfce::TSAT sat(db_.Database(), cupom_demo::kCupom, tcDBE, ajustes_);
    sat.pastaTemporaria = pasta_.string();
    std::vector<std::string> impressos;
    // Records the action instead of opening or printing a file; an empty list later means no
    // document got that far.
    sat.acaoArquivo = [&](const std::string& verbo, const std::string& arquivo) { impressos.push_back(verbo + " " + arquivo); };

    sat_.Roteiro("/ManagerAPIWeb/nfce/imprime",
                 "http://127.0.0.1:" + std::to_string(estranho.Porta()) + "/pdf/" + cupom_demo::kChave + ".pdf");
    try {
        sat.ImprimirCFE(cupom_demo::kChave);
        ADD_FAILURE() << "downloaded from another server";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Endereço do documento recusado"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(estranho.Requisicoes().empty());
    EXPECT_TRUE(impressos.empty());

    // Clears the refused attempt so the indexes below hold: request 0 is the print call and
    // request 1 the download. The test counts on the scripted address having served only the first
    // print.
    sat_.LimpaRequisicoes();
    sat.ImprimirCFE(cupom_demo::kChave);
    ASSERT_EQ(impressos.size(), 1u);
    const auto rs = sat_.Requisicoes();
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_TRUE(rs[0].cookieValido);
    EXPECT_EQ(rs[1].caminho, "/pdf/" + std::string(cupom_demo::kChave) + ".pdf");
    EXPECT_FALSE(rs[1].cookieValido);
    // Cookie names may still be present in the download request, but none may carry a value; with
    // no entries at all the loop passes too.
    for (const auto& [nome, valor] : rs[1].cookie) EXPECT_EQ(valor, "") << nome;
}

}  // namespace
