#include "edoc/nfce/ServicoNFCe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/nfce/tests/Comum.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/pdv/CupomDemo.h"
#include "testing/pdv/PontoVenda.h"

namespace {

using V = db::Value;

using edoc::nfce::TFita;
using pdv::PontoVenda;

// A key made under offline contingency: its 35th digit (the emission type) is 9.
const std::string kChaveOffline = "50261212345678000195650010000012349000005017";

fake_edoc::Opcoes OpcoesFake() {
    fake_edoc::Opcoes o;
    o.credenciais = fake_edoc::Credenciais{"12345678000195", "Loja", "pdv", "s&nha=1"};
    return o;
}

// The counter coupon of the demo, the document manager's fake, and a point of sale that
// works on its own connection to the database.
class ServicoNFCe : public ::testing::Test {
public:
    ServicoNFCe() : db_(testing_db::Storage::File), fake_(OpcoesFake()) {
        cupom_demo::Insere(db_);
        db_.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + fake_.Host() + "', EDOC_PORTA = '" +
                 std::to_string(fake_.Porta()) + "'");
        pasta_ = std::filesystem::temp_directory_path() / ("nfce-" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
    }
    ~ServicoNFCe() override { std::filesystem::remove_all(pasta_); }

    PontoVenda& Pdv(TOrigemEnvio_Log origem = oePDV) {
        if (!pdv_) {
            pdv_ = std::make_unique<PontoVenda>(db_.Database(), 1, 3, origem);
            pdv_->Servico().pastaTemporaria = pasta_.string();
            pdv_->Servico().lblAmbiente = "Produção";
        }
        return *pdv_;
    }
    std::string Coluna(const std::string& coluna, std::int64_t id = cupom_demo::kCupom) {
        return nfce_tests::TextoDoValor(
            db_.Scalar("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + std::to_string(id)));
    }
    int Pedidos(const std::string& caminho) {
        auto rs = fake_.Requisicoes();
        return int(std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return r.caminho == caminho; }));
    }
    std::vector<fake_edoc::Requisicao> PedidosA(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake_.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
    bool NaFita(const std::string& texto, ui::TColor cor) {
        const auto& l = Pdv().Fita().Linhas();
        return std::any_of(l.begin(), l.end(), [&](const auto& x) { return x.texto == texto && x.cor == cor; });
    }
    // The server holds the coupon's key as the tax authority answered it.
    void Servidor(const std::string& situacao, const std::string& chave = cupom_demo::kChave) {
        fake_edoc::Documento d;
        d.chave = chave;
        d.situacao = situacao;
        d.cstat = situacao == "AUTORIZADA" ? "100" : "103";
        d.motivo = situacao == "AUTORIZADA" ? "Autorizado o uso da NF-e" : "Lote recebido";
        d.protocolo = "150260000012345";
        d.dataAutorizacao = situacao == "AUTORIZADA" ? "17/12/2026 10:21:05" : "";
        d.protocoloCancelamento = situacao == "CANCELADA" ? "150260000099999" : "";
        d.dataCancelamento = situacao == "CANCELADA" ? "17/12/2026 11:00:00" : "";
        fake_.DefineDocumento(d);
    }

    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    std::filesystem::path pasta_;
    std::unique_ptr<PontoVenda> pdv_;
};

// Setting up checks the point of sale's connection parameters in their order; the cookie
// carries each value encoded, so a password with "&" and "=" identifies the caller.
TEST_F(ServicoNFCe, SettingUpChecksEachParameterInItsOrder) {
    struct Caso {
        const char* coluna;
        const char* mensagem;
    };
    for (const Caso& c : std::vector<Caso>{{"EDOC_HOST", "Atenção! Host não configurado!"},
                                           {"EDOC_PORTA", "Atenção! Porta não configurada!"},
                                           {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
                                           {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
                                           {"EDOC_SENHA", "Atenção! Senha não configurada!"},
                                           {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}}) {
        SCOPED_TRACE(c.coluna);
        testing_db::TestDatabase d(testing_db::Storage::File);
        cupom_demo::Insere(d);
        d.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = 'h', EDOC_PORTA = '1'");
        d.Exec(std::string("UPDATE KORVA_PDV.PARAMETROS SET ") + c.coluna + " = '  '");
        try {
            PontoVenda p(d.Database(), 1, 3);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
    // No row for the company: nothing is raised and nothing is configured.
    PontoVenda outra(db_.Database(), 2, 3);
    EXPECT_FALSE(outra.Servico().Manager().Configurado());
    EXPECT_TRUE(Pdv().Servico().verificarManagerAtivoNFCe());
    EXPECT_TRUE(fake_.Requisicoes().back().cookieValido);
}

// A coupon sent in the normal mode moves as the tax authority answered; the tape is kept on
// the coupon; only the point of sale's connection touches the coupon tables.
TEST_F(ServicoNFCe, SendMovesTheCouponByTheAnswer) {
    struct Caso {
        const char* nome;
        fake_edoc::Desfecho desfecho;
        std::string situacao;
        bool resultado;
        std::string linha;
        ui::TColor cor;
    };
    const std::vector<Caso> casos{
        {"authorised", {"AUTORIZADA", "100", "Autorizado o uso da NF-e"}, "A", true,
         "      Autorizado o uso da NFCe", ui::clGreen},
        {"denied", {"DENEGADA", "302", "Uso Denegado"}, "G", true, "      Uso Denegado", ui::clRed},
        {"rejected", {"REJEITADA", "225", "Rejeicao: Falha no Schema"}, "D", false,
         "      Rejeicao: Falha no Schema", ui::clRed},
        {"duplicate stays pending", {"REJEITADA", "204", "Rejeicao: dUpLiCiDaDe de NF-e"}, "P", false,
         "      Rejeicao: dUpLiCiDaDe de NF-e", ui::clRed},
        {"received waits in entry", {"RECEBIDA", "103", "Lote recebido"}, "D", false, "      Lote recebido",
         ui::clRed},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', TXT2 = NULL, DATA_AUTORIZACAO = NULL");
        pdv_.reset();
        Pdv().Fita().Limpa();
        fake_.DefineDesfecho(cupom_demo::kChave, c.desfecho);
        db_.Database().SetTracing(true);
        db_.Database().ClearTrace();
        EXPECT_EQ(Pdv().Envia(cupom_demo::kCupom), c.resultado);
        for (const auto& t : db_.Database().Trace())
            EXPECT_EQ(t.oracleText.find("KORVA_PDV"), std::string::npos) << t.oracleText;
        db_.Database().SetTracing(false);
        EXPECT_EQ(Coluna("SITUACAO"), c.situacao);
        EXPECT_TRUE(NaFita(c.linha, c.cor));
        EXPECT_EQ(Coluna("LOG_OPERACAO_VENDA"), Pdv().Fita().Texto());
        EXPECT_EQ(Coluna("TXT2").rfind("Formato=tx2\r\nNumLote=", 0), 0u);
        if (c.situacao == "A") {
            EXPECT_EQ(Coluna("NUMERO_PROTOCOLO").empty(), false);
            EXPECT_FALSE(Coluna("DATA_AUTORIZACAO").empty());
            EXPECT_NE(Coluna("RETORNO_SEFAZ"), "");
        }
    }
    // Each send drew its own lot number.
    const auto envios = PedidosA("/ManagerAPIWeb/nfce/envia");
    ASSERT_EQ(envios.size(), casos.size());
    EXPECT_NE(envios[0].Campo("arquivo").substr(0, 30), envios[1].Campo("arquivo").substr(0, 30));
}

TEST_F(ServicoNFCe, SendRefusals) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&, fake_edoc::FakeEdoc&)> prepara;
        TFormaEmissao forma;
        std::string mensagem;
        std::string fita;
    };
    const std::vector<Caso> casos{
        {"a coupon in processing", [](auto& d, auto&) { d.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'"); },
         PontoVenda::Normal(), edoc::nfce::kSomenteDigitacao, ""},
        {"contingency without its reason", [](auto&, auto&) {}, PontoVenda::Offline(" "),
         edoc::nfce::kMotivoContingencia, ""},
        {"the server numbers the documents", [](auto&, auto& f) { f.DefineNumeracaoAutomatica(true); },
         PontoVenda::Normal(), "", std::string("      ") + edoc::nfce::kNumeracaoNFCe},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testing_db::TestDatabase d(testing_db::Storage::File);
        cupom_demo::Insere(d);
        fake_edoc::FakeEdoc f(OpcoesFake());
        d.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + f.Host() + "', EDOC_PORTA = '" +
               std::to_string(f.Porta()) + "'");
        c.prepara(d, f);
        const std::string antes = nfce_tests::TextoDoValor(d.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM"));
        PontoVenda p(d.Database(), 1, 3);
        EXPECT_FALSE(p.Envia(cupom_demo::kCupom, c.forma));
        EXPECT_EQ(p.Mensagens(), c.mensagem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.mensagem});
        for (const auto& r : f.Requisicoes()) EXPECT_NE(r.caminho, "/ManagerAPIWeb/nfce/envia");
        EXPECT_EQ(nfce_tests::TextoDoValor(d.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM")), antes);
        EXPECT_TRUE(d.Scalar("SELECT TXT2 FROM KORVA_PDV.CUPOM").IsNull());
        if (!c.fita.empty()) {
            const auto& l = p.Fita().Linhas();
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const auto& x) { return x.texto == c.fita && x.cor == ui::clRed; }));
        }
    }
}

// The key's emission digit and the mode chosen decide the line that tells the server to
// ignore its own mode; an offline send the server registers counts as done.
TEST_F(ServicoNFCe, OfflineKeysAndContingencySends) {
    struct Caso {
        const char* nome;
        TFormaEmissao forma;
        std::string situacaoServidor;
        bool ignorarModo;
        std::string situacao;
        bool resultado;
    };
    for (const Caso& c : std::vector<Caso>{
             {"offline key sent normally", PontoVenda::Normal(), "AUTORIZADA", true, "A", true},
             {"offline key sent offline", PontoVenda::Offline("Sem internet"), "REGISTRADA", false, "D", true},
         }) {
        SCOPED_TRACE(c.nome);
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', CHAVE_ACESSO = '" + kChaveOffline + "'");
        pdv_.reset();
        fake_.LimpaRequisicoes();
        fake_.DefineDesfecho(kChaveOffline, {c.situacaoServidor, "100", "Emitida em contingencia"});
        EXPECT_EQ(Pdv().Envia(cupom_demo::kCupom, c.forma), c.resultado);
        const auto envio = PedidosA("/ManagerAPIWeb/nfce/envia");
        ASSERT_EQ(envio.size(), 1u);
        EXPECT_EQ(envio[0].Campo("arquivo").find("\r\nignorarmodo=true") != std::string::npos, c.ignorarModo);
        EXPECT_EQ(Coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(Coluna("TIPO_EMISSAO_NFCE"), std::to_string(c.forma.codigo));
    }
    EXPECT_TRUE(NaFita("      NFCe emitida em Contingência OFFLINE", ui::clGreen));
}

// The NF-e road of a coupon goes to the NF-e paths and names the NF-e in its tape.
TEST_F(ServicoNFCe, ACouponSentAsNFe) {
    fake_.DefineDesfecho(cupom_demo::kChave, {"AUTORIZADA", "100", "Autorizado"});
    std::vector<std::string> janela{"linha de antes"};
    Pdv().Servico().logJanela = [&](const std::string& t, ui::TColor) { janela.push_back(t); };
    Pdv().Servico().limparLogJanela = [&] { janela.clear(); };
    EXPECT_TRUE(Pdv().Servico().EnviarNFCe(cupom_demo::kCupom, &Pdv().Fita(), PontoVenda::Normal(), TeNFE));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/envia"), 1);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 0);
    EXPECT_TRUE(NaFita("      Autorizado o uso da NFe", ui::clGreen));
    EXPECT_TRUE(NaFita("   Término do Envio da NFe a SEFAZ", ui::clBlack));
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_TRUE(janela.empty());
    // The authorised NF-e is printed as its PDF, downloaded under its key.
    ASSERT_EQ(Pdv().Arquivos().size(), 1u);
    EXPECT_EQ(Pdv().Arquivos()[0], "open " + (pasta_ / (cupom_demo::kChave + std::string(".pdf"))).string());
}

TEST_F(ServicoNFCe, ResendSettlesWhatTheServerKnows) {
    struct Caso {
        const char* nome;
        std::string situacaoCupom;
        std::string chave;
        std::string servidor;  // empty: the server does not know the key
        std::string ignorado;
        bool resultado;
        std::string situacaoFinal;
        int envios;
    };
    const std::vector<Caso> casos{
        {"authorised there, processing here", "P", cupom_demo::kChave, "AUTORIZADA", "N", true, "A", 0},
        {"no key", "P", "", "", "N", false, "P", 0},
        {"unknown there, processing here", "P", cupom_demo::kChave, "", "N", true, "A", 1},
        {"unknown there, flagged and ignored", "I", cupom_demo::kChave, "", "N", false, "B", 0},
        {"cancelled there", "A", cupom_demo::kChave, "CANCELADA", "N", false, "C", 0},
        {"received there", "P", cupom_demo::kChave, "RECEBIDA", "N", true, "A", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testing_db::TestDatabase d(testing_db::Storage::File);
        cupom_demo::Insere(d, c.chave);
        fake_edoc::FakeEdoc f(OpcoesFake());
        d.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = '" + f.Host() + "', EDOC_PORTA = '" +
               std::to_string(f.Porta()) + "'");
        d.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = '" + c.situacaoCupom + "', SITUACAO_CUPOM_IGNORADO = '" +
               c.ignorado + "'");
        if (!c.servidor.empty()) {
            fake_edoc::Documento doc;
            doc.chave = c.chave;
            doc.situacao = c.servidor;
            doc.protocolo = "150260000012345";
            doc.dataAutorizacao = "17/12/2026 10:21:05";
            doc.dataCancelamento = c.servidor == "CANCELADA" ? "17/12/2026 11:00:00" : "";
            f.DefineDocumento(doc);
        }
        PontoVenda p(d.Database(), 1, 3);
        EXPECT_EQ(p.Servico().ReenviarNFCe(cupom_demo::kCupom, &p.Fita(), PontoVenda::Normal(), "GERENTE", teNFCE, 0),
                  c.resultado);
        EXPECT_EQ(nfce_tests::TextoDoValor(d.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM")), c.situacaoFinal);
        int envios = 0;
        for (const auto& r : f.Requisicoes()) envios += r.caminho == "/ManagerAPIWeb/nfce/envia";
        EXPECT_EQ(envios, c.envios);
        if (c.situacaoFinal == "C") {
            EXPECT_EQ(nfce_tests::TextoDoValor(
                          d.Scalar("SELECT CANCELAMENTO_MOTIVO || '/' || CANCELAMENTO_USER || '/' || "
                                   "TO_CHAR(CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI') FROM KORVA_PDV.CUPOM")),
                      "Cancelamento da NFCe/GERENTE/17/12/2026 11:00");
        }
    }
}

// Resolving settles a coupon the server still processes; the server's stand-by error sends
// the coupon back to entry without discarding its key there.
TEST_F(ServicoNFCe, ResolveAndItsFailures) {
    Servidor("RECEBIDA");
    db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'");
    EXPECT_EQ(Pdv().Servico().ResolverNFCe(cupom_demo::kCupom, cupom_demo::kChave, &Pdv().Fita(), teNFCE), "OK");
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_EQ(PedidosA("/ManagerAPIWeb/nfce/resolve").at(0).Campo("chaveNota"), cupom_demo::kChave);
    // An authorised coupon is not resolved again.
    fake_.LimpaRequisicoes();
    Pdv().Servico().ResolverNFCe(cupom_demo::kCupom, cupom_demo::kChave, &Pdv().Fita(), teNFCE);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/resolve"), 0);

    struct Caso {
        const char* resposta;
        bool standBy;
        int descartes;
    };
    for (const Caso& c : std::vector<Caso>{{"ERRO|EspdManNFCeStandByException|Servidor em stand-by", true, 0},
                                           {"ERRO|EspdManFalhaException|Falha geral", false, 1}}) {
        SCOPED_TRACE(c.resposta);
        Servidor("RECEBIDA");
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'");
        fake_.LimpaRequisicoes();
        fake_.Roteiro("/ManagerAPIWeb/nfce/resolve", c.resposta);
        Pdv().Servico().ResolverNFCe(cupom_demo::kCupom, cupom_demo::kChave, &Pdv().Fita(), teNFCE);
        EXPECT_EQ(Pdv().Servico().exceptionStandBy, c.standBy);
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/descarta"), c.descartes);
        EXPECT_EQ(Coluna("SITUACAO"), "D");
    }
}

TEST_F(ServicoNFCe, ConsultReadingRules) {
    struct Caso {
        const char* linha;
        std::string situacao;
    };
    for (const Caso& c : std::vector<Caso>{
             {"1|K|204|Rejeicao: dUpLiCiDaDe de NF-e|REJEITADA|N||||1|1|", "P"},
             {"1|K|100|NULL|AUTORIZADA|N||||1|1|", "A"},
             {"1|K|999|NULL|REJEITADA|N||||1|1|", "P"},
             {"1|K|225|Rejeicao: Falha|REJEITADA|N||||1|1|", "D"},
             {"1|K|101|Cancelamento homologado|CANCELADA|N||||1|1|", "C"},
             {"1|K|103|Lote recebido|RECEBIDA|N||||1|1|", "RECEBIDA"},
         }) {
        SCOPED_TRACE(c.linha);
        TRetornoManager r;
        edoc::nfce::lerRetornoConsultaNFCe(c.linha, r, 5, "|", [](const std::string& s) { return "sit " + s; });
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.descricaoSituacao, "sit " + c.situacao);
        EXPECT_EQ(r.id_documento, 5);
    }
    TRetornoManager r;
    edoc::nfce::lerRetornoConsultaNFCe("9|K1|100|ok|AUTORIZADA|S|a@b|dc|da|12|3|77|<x/>", r, 1, "|", nullptr);
    EXPECT_EQ(r.protocolo + r.chaveAcesso + r.digitoChaveAcesso + r.serie_documento + r.protocoloCancelamento +
                  r.xmlDestinatario,
              "9K113" "77<x/>");
}

TEST_F(ServicoNFCe, ContingencyReadingByMode) {
    struct Caso {
        const char* modo;
        const char* linha;
        std::string situacao, codigo, descricao;
    };
    for (const Caso& c : std::vector<Caso>{
             {"FS-DA", "1|K|100|ok|REGISTRADA|N||||1|1|", "REGISTRADA", "100", "ok"},
             {"FS-DA", "1|K|999|ok|REGISTRADA|N||||1|1|", "REGISTRADA", "999", "NFCe emitida em Contingência FS-DA"},
             {"OFFLINE", "1|K|100|ok|REGISTRADA|N||||1|1|", "R", "100", "NFCe emitida em Contingência OFFLINE"},
             {"FSDA", "1|K|100|ok|AUTORIZADA|N||||1|1|", "P", "100", "NFCe emitida em Contingência FSDA"},
             {"Normal", "1|K|100|ok|REGISTRADA|N||||1|1|", "REGISTRADA", "100", "ok"},
         }) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.linha);
        TRetornoManager r;
        edoc::nfce::interpretarRetornoContingencia("K", c.linha, r, c.modo, teNFCE, 1, "|", nullptr);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.codigoRetorno, c.codigo);
        EXPECT_EQ(r.descricaoRetorno, c.descricao);
    }
}

TEST_F(ServicoNFCe, StatusReaders) {
    const std::string nfce = "[Status]\r\nAMBIENTE=Homologação;\r\nMODOATUAL=FSDA;\r\nSCAN=107|Serviço Paralisado;\r\n"
                             "NORMAL=107|Serviço em Operação;\r\n[Estatística]\r\n";
    const TStatusNFCe s = edoc::nfce::validarStatusNFCe(nfce);
    EXPECT_EQ(s.Ambiente, "Homologação");
    EXPECT_EQ(s.Modo, 1);
    struct Caso {
        const char* modo;
        int esperado;
    };
    for (const Caso& c : std::vector<Caso>{{"Normal", 0}, {"EPEC", 4}, {"SVCRS", 5}, {"SCAN", 3}, {"XYZ", 0}}) {
        SCOPED_TRACE(c.modo);
        const std::string r = std::string("AMBIENTE=Produção|MODOATUAL=") + c.modo +
                              "|SCAN=107 ServParal Paralisado|NORMAL=107 Serv Operando! Em operação[Estatística]";
        EXPECT_EQ(edoc::nfce::validarStatusNFeParametros(r).Modo, c.esperado);
    }
    const TStatusNFCe viaServidor = Pdv().Servico().ConsultarStatusNFCe(&Pdv().Fita());
    EXPECT_EQ(viaServidor.Ambiente, "Homologação");
    EXPECT_EQ(viaServidor.Modo, 0);
}

// The log: the point of sale writes its coupon row on every line; the document manager
// only when it saves ("Gravar"), after what the coupon already kept.
TEST_F(ServicoNFCe, LogWritesTheCouponRowByOrigin) {
    struct Caso {
        TOrigemEnvio_Log origem;
        bool comFita;
        std::int64_t id;
        std::string venda, envio;
    };
    for (const Caso& c : std::vector<Caso>{
             {oePDV, true, cupom_demo::kCupom, "antes\n", ""},
             {oePDV, false, cupom_demo::kCupom, "", "linha"},
             {oeGerenciadoreDOC, true, cupom_demo::kCupom, "", ""},
             {oeThreadEnvio, false, 0, "", ""},
         }) {
        SCOPED_TRACE(int(c.origem) * 10 + c.comFita);
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_VENDA = NULL, LOG_OPERACAO_ENVIO = NULL");
        pdv_.reset();
        TFita fita;
        fita.Adiciona("antes");
        Pdv(c.origem).Servico().RegistrarLogNFCe("linha", c.comFita ? &fita : nullptr, c.id);
        EXPECT_EQ(Coluna("LOG_OPERACAO_VENDA"), c.venda);
        EXPECT_EQ(Coluna("LOG_OPERACAO_ENVIO"), c.envio);
        EXPECT_EQ(fita.Linhas().size(), c.comFita ? 2u : 1u);
    }
    db_.Exec("UPDATE KORVA_PDV.CUPOM SET LOG_OPERACAO_VENDA = 'guardado\n'");
    pdv_.reset();
    TFita fita;
    fita.Adiciona("novo");
    Pdv(oeGerenciadoreDOC).Servico().RegistrarLogNFCe("Gravar", &fita, cupom_demo::kCupom);
    EXPECT_EQ(Coluna("LOG_OPERACAO_VENDA"), "guardado\nnovo\n");
}

// The cancellation holds one transaction of the point of sale's connection: the coupon is
// cancelled only when the server confirms it.
TEST_F(ServicoNFCe, CancellationInThePointOfSalesTransaction) {
    db_.Insert("KORVA_PDV.FORMA_PAGAMENTO", {{"CODIGO_FORMA_PAGAMENTO", V(5)}, {"CODIGO_FORMA_PGTO_SEFAZ", V("05")},
                                             {"ATIVO", V(1)}});
    struct Caso {
        const char* nome;
        std::function<void(ServicoNFCe&)> prepara;
        std::string situacao;
        std::string recebimentos;  // sum of RECEBIMENTO_ENVIADO
        bool aborta;
        std::string mensagem;
        int cancelamentos;
    };
    const std::vector<Caso> casos{
        {"not authorised", [](ServicoNFCe& t) { t.db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'"); }, "P", "2",
         false, edoc::nfce::kSomenteAutorizada, 0},
        {"server keeps it authorised",
         [](ServicoNFCe& t) {
             t.Servidor("AUTORIZADA");
             t.fake_.Roteiro("/ManagerAPIWeb/nfce/cancela", "OK|135|Evento recebido");
         },
         "A", "2", false, "", 1},
        {"cash already closed",
         [](ServicoNFCe& t) {
             t.Servidor("AUTORIZADA");
             t.db_.Insert("KORVA_PDV.FECHAMENTO", {{"ID_FECHAMENTO", V(1)}, {"SEQUENCIAL_PDV", V(3)},
                                                   {"DATA_FECHAMENTO", V("17/12/2026 18:00")}});
         },
         "A", "2", true, std::string(edoc::nfce::kErroCancelamento) + edoc::nfce::kCaixaFechado, 0},
        {"cancelled after another point of sale closed, and before this one's last closing",
         [](ServicoNFCe& t) {
             t.Servidor("AUTORIZADA");
             t.db_.Insert("KORVA_PDV.FECHAMENTO", {{"ID_FECHAMENTO", V(2)}, {"SEQUENCIAL_PDV", V(7)},
                                                   {"DATA_FECHAMENTO", V("17/12/2026 18:00")}});
             t.db_.Insert("KORVA_PDV.FECHAMENTO", {{"ID_FECHAMENTO", V(3)}, {"SEQUENCIAL_PDV", V(3)},
                                                   {"DATA_FECHAMENTO", V("16/12/2026 18:00")}});
         },
         "C", "0", false, "", 1},
        {"cancelled where no card form sends receipts again",
         [](ServicoNFCe& t) {
             t.Servidor("AUTORIZADA");
             t.db_.Exec("UPDATE KORVA_PDV.FORMA_PAGAMENTO SET ATIVO = 0 WHERE CODIGO_FORMA_PAGAMENTO = 5");
         },
         "C", "2", false, "", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db_.Exec("DELETE FROM KORVA_PDV.FECHAMENTO");
        db_.Exec("UPDATE KORVA_PDV.FORMA_PAGAMENTO SET ATIVO = 1");
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_DATA = NULL, CANCELAMENTO_PROTOCOLO = NULL");
        db_.Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        pdv_.reset();
        fake_.LimpaRequisicoes();
        c.prepara(*this);
        auto cancela = [&] {
            Pdv().Servico().CancelarNFCe(cupom_demo::kCupom, cupom_demo::kChave, "Cliente desistiu da compra",
                                         &Pdv().Fita(), "GERENTE", teNFCE);
        };
        Pdv();
        db_.Database().SetTracing(true);
        db_.Database().ClearTrace();
        if (c.aborta) EXPECT_THROW(cancela(), core::EAbort);
        else EXPECT_NO_THROW(cancela());
        // The module's own connection ran nothing of the cancellation.
        EXPECT_TRUE(db_.Database().Trace().empty());
        db_.Database().SetTracing(false);
        EXPECT_FALSE(Pdv().Conexao().InTransaction());
        EXPECT_EQ(Coluna("SITUACAO"), c.situacao);
        EXPECT_EQ(
            nfce_tests::TextoDoValor(db_.Scalar("SELECT SUM(RECEBIMENTO_ENVIADO) FROM KORVA_PDV.CUPOM_RECEBIMENTO")),
            c.recebimentos);
        EXPECT_EQ(Pdv().Mensagens(), c.mensagem.empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{c.mensagem});
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/cancela"), c.cancelamentos);
        if (c.situacao == "C") {
            EXPECT_EQ(Coluna("CANCELAMENTO_PROTOCOLO"), fake_.BuscaDocumento(cupom_demo::kChave)->protocoloCancelamento);
            EXPECT_EQ(Coluna("CANCELAMENTO_MOTIVO") + "/" + Coluna("CANCELAMENTO_USER") + "/" +
                          Coluna("SITUACAO_WS_OFFLINE"),
                      "Cliente desistiu da compra/GERENTE/P");
            EXPECT_TRUE(NaFita("      Evento Registrado e Vinculado a NFCe!", ui::clGreen));
            const auto pedido = PedidosA("/ManagerAPIWeb/nfce/cancela").at(0);
            EXPECT_EQ(pedido.Campo("Justificativa"), "Cliente desistiu da compra");
            EXPECT_EQ(pedido.Campo("Grupo"), "Loja");
        }
    }
}

// A granted range is the answer asked for; only an exception or a rejection raises.
TEST_F(ServicoNFCe, VoidingRaisesOnlyRejections) {
    const TRetornoManager r = Pdv().Servico().InutilizarNFCe("1", "10", "12", "Salto de numeração & erro", true, teNFCE);
    EXPECT_EQ(r.codigoRetorno, "102");
    const auto pedido = PedidosA("/ManagerAPIWeb/nfce/inutiliza").at(0);
    EXPECT_EQ(pedido.Campo("Justificativa"), "Salto de numeração & erro");
    EXPECT_EQ(pedido.Campo("CNPJ"), "12345678000195");
    struct Caso {
        const char* resposta;
        bool mostrar;
        std::string erro;  // empty: nothing raised
    };
    for (const Caso& c : std::vector<Caso>{
             {"0|241|Rejeição: Um número da faixa já foi utilizado", true, "Rejeição: Um número da faixa já foi utilizado"},
             {"0|241|REJEICAO: faixa usada", true, "REJEICAO: faixa usada"},
             {"ERRO|EspdManException|Falha", true, "Falha"},
             {"0|241|Rejeição: faixa", false, ""},
         }) {
        SCOPED_TRACE(c.resposta);
        fake_.Roteiro("/ManagerAPIWeb/nfce/inutiliza", c.resposta);
        try {
            Pdv().Servico().InutilizarNFCe("1", "10", "12", "motivo", c.mostrar, teNFCE);
            EXPECT_TRUE(c.erro.empty());
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.erro);
        }
    }
}

TEST_F(ServicoNFCe, PrintByTheirPrintForm) {
    Servidor("AUTORIZADA");
    struct Caso {
        const char* forma;
        const char* impressora;
        const char* tipo;
        std::string caminho;  // the one request, empty: none
        std::string detalhe;
        std::string arquivo;
    };
    const std::string pdf = cupom_demo::kChave + std::string(".pdf");
    for (const Caso& c : std::vector<Caso>{
             {"E", "BALCAO 1", "R", "/ManagerAPIWeb/nfce/imprime", "&Impressora=BALCAO+1&quantidade=1", ""},
             {"E", "", "R", "/ManagerAPIWeb/nfce/imprime", "&ModoImpressao=impressora&quantidade=1", ""},
             {"E", "BALCAO 1", "I", "", "", ""},
             {"P", "BALCAO 1", "I", "", "", ""},
             {"P", "BALCAO 1", "R", "/ManagerAPIWeb/printmanager", "sincronizadopm=0", ""},
             {"L", "", "R", "/ManagerAPIWeb/nfce/imprime", "&url=1&TextoLivre=SEGUNDA%20VIA", "print"},
         }) {
        SCOPED_TRACE(std::string(c.forma) + c.tipo + c.impressora);
        db_.Exec(std::string("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = '") + c.forma + "', NFCE_IMPRESSORA = '" +
                 c.impressora + "'");
        pdv_.reset();
        fake_.LimpaRequisicoes();
        Pdv().Servico().ImprimirNFe_NFCeManagerEdoc("", cupom_demo::kChave, teNFCE, c.tipo);
        auto rs = fake_.Requisicoes();
        rs.erase(std::remove_if(rs.begin(), rs.end(), [](const auto& r) { return r.caminho.rfind("/pdf/", 0) == 0; }),
                 rs.end());
        ASSERT_EQ(rs.size(), c.caminho.empty() ? 0u : 1u);
        if (!c.caminho.empty()) {
            EXPECT_EQ(rs[0].caminho, c.caminho);
            EXPECT_NE((rs[0].consulta + rs[0].corpo).find(c.detalhe), std::string::npos) << rs[0].consulta;
            if (std::string(c.impressora).empty()) {
                EXPECT_EQ(rs[0].consulta.find("Impressora="), std::string::npos);
            }
        }
        if (!c.arquivo.empty()) {
            ASSERT_EQ(Pdv().Arquivos().size(), 1u);
            EXPECT_EQ(Pdv().Arquivos()[0], c.arquivo + " " + (pasta_ / pdf).string());
            EXPECT_TRUE(std::filesystem::exists(pasta_ / pdf));
        }
    }
}

TEST_F(ServicoNFCe, EmailAndXml) {
    Pdv().Servico().EnviarEmailNFCe(cupom_demo::kCupom, "", cupom_demo::kChave, &Pdv().Fita(), teNFCE);
    EXPECT_TRUE(Pdv().Fita().Linhas().empty());
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/email"), 0);
    // A line break in the address list cannot add a field to the block.
    Pdv().Servico().EnviarEmailNFCe(cupom_demo::kCupom, "a@b.com\r\nCco=espiao@x.com", cupom_demo::kChave,
                                    &Pdv().Fita(), teNFCE);
    const auto email = PedidosA("/ManagerAPIWeb/nfce/email").at(0);
    EXPECT_EQ(email.Campo("EmailDestinatario"), "a@b.com  Cco=espiao@x.com");
    EXPECT_EQ(email.Campo("ChaveNota"), cupom_demo::kChave);
    EXPECT_EQ(email.campos.count("Cco"), 0u);

    fake_.Roteiro("/ManagerAPIWeb/nfce/consulta", "<![CDATA[<nfeProc><NFe/></nfeProc>]]>");
    Pdv().Servico().pergunta = [](const std::string& t) {
        EXPECT_EQ(t, "Deseja visualizar o arquivo XML referente ao cupom nº 501?");
        return true;
    };
    Pdv().Servico().RecuperarXMLNFCe(cupom_demo::kChave, &Pdv().Fita(), cupom_demo::kCupom, teNFCE);
    const auto arquivo = pasta_ / (cupom_demo::kChave + std::string(".xml"));
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "<nfeProc><NFe/></nfeProc>");
    EXPECT_EQ(Pdv().Arquivos().back(), "open " + arquivo.string());
    fake_.Roteiro("/ManagerAPIWeb/nfce/consulta", "  ");
    Pdv().Servico().RecuperarXMLNFCe(cupom_demo::kChave, &Pdv().Fita(), cupom_demo::kCupom, teNFCE);
    EXPECT_TRUE(NaFita("     Não foi possível recuperar o xml.", ui::clBlack));
}

TEST_F(ServicoNFCe, ServerModes) {
    struct Caso {
        const char* modo;
        std::string pedido;
    };
    for (const Caso& c : std::vector<Caso>{{"1", "modo=1"}, {"5", "modo=FSDA"}, {"9", "modo=10"}, {"2", "modo="}}) {
        SCOPED_TRACE(c.modo);
        fake_.LimpaRequisicoes();
        Pdv().Servico().SetarModoManagerNFCe(c.modo);
        EXPECT_EQ(fake_.Requisicoes().at(0).consulta, c.pedido);
    }
    Pdv().Servico().AlterarModoNFeParametros("FS-DA");
    EXPECT_EQ(fake_.Requisicoes().back().consulta, "Modo=FSDA");
    EXPECT_EQ(Pdv().Mensagens().back(), "Modo de Emissão alterado com sucesso para Contingência FS-DA\r");
    // A server that does not answer shows the box; nothing is raised.
    fake_.Falhar("*", fake_edoc::Falha::FechaConexao);
    EXPECT_NO_THROW(Pdv().Servico().SetarModoManagerNFCe("9"));
    EXPECT_EQ(Pdv().Mensagens().back().rfind("Problemas ao alterar Modo!\r", 0), 0u);
    EXPECT_EQ(Pdv().Servico().NumeracaoAutomaticaManager("NFCE"), "0");
    fake_.DefineNumeracaoAutomatica(true);
    EXPECT_EQ(Pdv().Servico().NumeracaoAutomaticaManager("CTE"), "1");
    fake_.Roteiro("/ManagerAPIWeb/nfce/modo", "AMBIENTE=2");
    EXPECT_EQ(Pdv().Servico().NumeracaoAutomaticaManager("NFCE"), "");
}

// The emission type of every active point of sale of the company, and one log row per
// active online point of sale.
TEST_F(ServicoNFCe, EmissionTypeOfThePointsOfSaleAndItsLog) {
    // 4 is inactive, 5 of another company, 6 talks to the server through the back office.
    for (int n : {1, 2, 4, 5, 6}) {
        db_.Insert("KORVA_PDV.PDV", {{"SEQUENCIAL_PDV", V(n)}, {"CODIGO_EMPRESA", V(n == 5 ? 2 : 1)},
                                     {"ATIVO", V(n == 4 ? 0 : 1)}, {"MODO_INTEGRACAO", V(n == 6 ? "OFFLINE" : "ONLINE")},
                                     {"TIPO_EMISSAO", V("1")}, {"CONTINGENCIA_DATA", V("01/12/2026 08:00")}});
    }
    auto pdvs = [&] {
        std::string s;
        db::Query q(&db_.Database());
        q.SQL().Add("SELECT SEQUENCIAL_PDV, TIPO_EMISSAO, TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI') D, "
                    "CONTINGENCIA_MOTIVO M FROM KORVA_PDV.PDV ORDER BY 1");
        q.Open();
        for (; !q.Eof(); q.Next())
            s += q.Fields(0)->AsString() + ":" + q.Fields(1)->AsString() + ":" + q.Fields(2)->AsString() + ":" +
                 q.Fields(3)->AsString() + " ";
        return s;
    };
    Pdv().Servico().AtualizarTipoEmissaoPDVs("9", tcDBE, 1, "Sem internet d'agora", std::string("17/12/2026 10:30:00"));
    EXPECT_EQ(pdvs(), "1:9:17/12/2026 10:30:Sem internet d'agora 2:9:17/12/2026 10:30:Sem internet d'agora "
                      "3:9:17/12/2026 10:30:Sem internet d'agora 4:1:01/12/2026 08:00: 5:1:01/12/2026 08:00: "
                      "6:9:17/12/2026 10:30:Sem internet d'agora ");
    Pdv().Servico().InserirLogTipoEmissao(3, 9, 17, 1, "Sem internet", "CAIXA3", "OFFLINE", tcDBE);
    Pdv().Servico().AtualizarTipoEmissaoPDVs("1", tcDBE, 1, "", std::nullopt);
    EXPECT_EQ(pdvs(), "1:1:: 2:1:: 3:1:: 4:1:01/12/2026 08:00: 5:1:01/12/2026 08:00: 6:1:: ");
    Pdv().Servico().InserirLogTipoEmissao(3, 1, 17, 1, "Voltou", "CAIXA3", "", tcBDE);
    db::Query q(&db_.Database());
    q.SQL().Add("SELECT ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, USUARIO, "
                "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') D FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO "
                "ORDER BY TIPO_EMISSAO DESC, SEQUENCIAL_PDV");
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next())
        linhas.push_back(q.Fields(1)->AsString() + "|" + q.Fields(2)->AsString() + "|" + q.Fields(3)->AsString() + "|" +
                         q.Fields(4)->AsString() + "|" + (q.Fields(5)->IsNull() ? "" : q.Fields(5)->AsString().substr(0, 6)));
    ASSERT_EQ(linhas.size(), 6u);
    EXPECT_EQ(linhas[0], "1|Tipo Emissão Alterado pelo PDV:  3 Motivo: Sem internet|9|CAIXA3|17/12/");
    EXPECT_EQ(linhas[1], "2|Tipo Emissão Alterado pelo PDV:  3 Motivo: Sem internet|9|CAIXA3|17/12/");
    EXPECT_EQ(linhas[2], "3|Sem internet|9|CAIXA3|17/12/");
    EXPECT_EQ(linhas[5].substr(0, 9), "3|Voltou|");
    // Each row drew its own id from the sequence.
    EXPECT_EQ(db_.Scalar("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO"), V(6));
}

// The send takes the mode chosen and today's date only for a coupon not yet transmitted and
// not yet authorised within the month; the rejection handling frees only the coupon it names.
TEST_F(ServicoNFCe, WhatASendRefreshesOnTheCoupon) {
    // Mid-month and mid-day: an hour before the first hour of a month is last month's.
    core::SetClock([] { return core::EncodeDateTime(2026, 12, 17, 10, 0, 0); });
    struct Relogio {
        ~Relogio() { core::SetClock({}); }
    } relogio;
    struct Caso {
        const char* nome;
        const char* transmitido;
        const char* emissao;
        const char* autorizacao;
        std::string tipo;
        bool hoje;
    };
    for (const Caso& c : std::vector<Caso>{
             {"fresh coupon of this month", "NULL", "SYSDATE - 1/24", "NULL", "9", true},
             {"transmitted before", "7", "SYSDATE - 1/24", "NULL", "1", true},
             {"of last month", "NULL", "ADD_MONTHS(SYSDATE, -1)", "NULL", "9", false},
             {"authorised already", "NULL", "SYSDATE - 1/24", "SYSDATE", "9", false},
         }) {
        SCOPED_TRACE(c.nome);
        db_.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P', TIPO_EMISSAO_NFCE = 1, ID_TRANSMITIDO = ") +
                 c.transmitido + ", DATA_EMISSAO = " + c.emissao + ", DATA_AUTORIZACAO = " + c.autorizacao);
        const std::string antes = Coluna("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')");
        // In processing, the pre-check stops the send after the refresh.
        EXPECT_FALSE(Pdv().Envia(cupom_demo::kCupom, PontoVenda::Offline("Sem internet")));
        EXPECT_EQ(Coluna("TIPO_EMISSAO_NFCE"), c.tipo);
        EXPECT_EQ(Coluna("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')") != antes, c.hoje);
    }
    db_.Insert("KORVA_PDV.CUPOM", {{"ID_CUPOM", V(502)}, {"RESOLVER_CONTINGENCIA_OFFLINE", V(1)}});
    db_.Exec("UPDATE KORVA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1");
    struct Rejeicao {
        const char* retorno;
        std::string depois;
    };
    for (const Rejeicao& r : std::vector<Rejeicao>{{"Rejeicao: Data-Hora de Emissao atrasada", "0"},
                                                   {"erro espdmannfcestandbyexception", "0"},
                                                   {"Rejeicao: Falha no schema", "1"}}) {
        SCOPED_TRACE(r.retorno);
        db_.Exec("UPDATE KORVA_PDV.CUPOM SET RESOLVER_CONTINGENCIA_OFFLINE = 1");
        Pdv().Servico().TratarRejeicaoManagerNFCe(r.retorno, cupom_demo::kCupom);
        EXPECT_EQ(Coluna("RESOLVER_CONTINGENCIA_OFFLINE"), r.depois);
        EXPECT_EQ(Coluna("RESOLVER_CONTINGENCIA_OFFLINE", 502), "1");
    }
}

TEST_F(ServicoNFCe, ContingencyReasonsAddToTheList) {
    std::vector<std::string> itens{"já estava"};
    Pdv().Servico().CarregarMotivosContingenciaNFCe(itens);
    Pdv().Servico().CarregarMotivosContingenciaNFCe(itens);
    EXPECT_EQ(itens, (std::vector<std::string>{"já estava", "Sem internet", "Servidor fora do ar", "SEFAZ parada",
                                               "Sem internet", "Servidor fora do ar", "SEFAZ parada"}));
}

TEST_F(ServicoNFCe, PlainLettersOfTheSatTable) {
    EXPECT_EQ(edoc::nfce::ReplaceCaracteres("São João 1ª Nº ËÜ çÇ"), "Sao Joao 1. N. eu cC");
}

}  // namespace

namespace {

// A second loopback server, where a hostile answer would send the point of sale.
struct Estranho {
    fake_edoc::FakeEdoc servidor;
    std::string Endereco(const std::string& caminho) const {
        return "http://127.0.0.1:" + std::to_string(servidor.Porta()) + caminho;
    }
};

}  // namespace

// The coupon's PDF is fetched only from the configured server, with no cookie: an answer
// naming another address is refused with a message, and nothing reaches that address.
TEST_F(ServicoNFCe, PdfDownloadedOnlyFromTheServerAndWithoutItsCookie) {
    Servidor("AUTORIZADA");
    Estranho estranho;
    const std::string proprio = "http://127.0.0.1:" + std::to_string(fake_.Porta());
    struct Caso {
        const char* nome;
        std::string endereco;  // the server's answer: where the PDF is
        bool baixa;
    };
    const std::vector<Caso> casos = {
        {"own origin", proprio + "/pdf/" + cupom_demo::kChave + ".pdf", true},
        {"another port", estranho.Endereco("/pdf/x.pdf"), false},
        {"another host name", "http://localhost:" + std::to_string(estranho.servidor.Porta()) + "/pdf/x.pdf", false},
        {"own address with credentials", "http://pdv:senha@127.0.0.1:" + std::to_string(fake_.Porta()) + "/pdf/x.pdf",
         false},
        {"another scheme", "file:///etc/passwd", false},
        {"https on the own port", "https://127.0.0.1:" + std::to_string(fake_.Porta()) + "/pdf/x.pdf", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pdv_.reset();
        fake_.LimpaRequisicoes();
        fake_.Roteiro("/ManagerAPIWeb/nfe/imprime", c.endereco);
        try {
            Pdv().Servico().PreviewNFCe(cupom_demo::kChave, &Pdv().Fita());
            EXPECT_TRUE(c.baixa) << "downloaded from " << c.endereco;
        } catch (const std::exception& e) {
            EXPECT_FALSE(c.baixa) << e.what();
            EXPECT_NE(std::string(e.what()).find("Endereço do documento recusado"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(estranho.servidor.Requisicoes().empty());
        const auto pdfs = [&] {
            std::vector<fake_edoc::Requisicao> v;
            for (const auto& r : fake_.Requisicoes())
                if (r.caminho.rfind("/pdf/", 0) == 0) v.push_back(r);
            return v;
        }();
        ASSERT_EQ(pdfs.size(), c.baixa ? 1u : 0u);
        if (c.baixa) {
            EXPECT_EQ(pdfs[0].cabecalhos.count("cookie"), 0u);
            EXPECT_EQ(Pdv().Arquivos().size(), 1u);
        } else {
            EXPECT_TRUE(Pdv().Arquivos().empty());
        }
    }
}

// The origin of an address, as the download compares it.
TEST(OrigemDoEndereco, SchemeHostAndPort) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"http://127.0.0.1:8080/pdf/a.pdf", "http://127.0.0.1:8080"},
        {"HTTP://Servidor:8080", "http://servidor:8080"},
        {"http://servidor/pdf", "http://servidor:80"},
        {"https://servidor?x=1", "https://servidor:443"},
        {"http://[::1]:81/a", "http://[::1]:81"},
        {"http://u:p@servidor/a", ""},
        {"http://servidor:8o/a", ""},
        {"ftp://servidor/a", ""},
        {"http:///a", ""},
        {"", ""},
    };
    for (const auto& [url, origem] : casos) EXPECT_EQ(edoc::OrigemDoEndereco(url), origem) << url;
}
