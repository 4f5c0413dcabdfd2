#include "edoc/mdfe/EnvioMDFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

using V = db::Value;
using edoc::mdfe::MDFeSelecionado;

// The MDF-e key of number n (model 58 of a carrier in MS).
std::string Chave(int n) {
    std::string numero = std::to_string(n);
    numero = std::string(9 - numero.size(), '0') + numero;
    const std::string chave = "50261211222333000181" + std::string("58") + "001" + numero + "1" + "0000" + numero.substr(5);
    // Its last digit modulo 11, as the authority checks it.
    int soma = 0, peso = 2;
    for (std::size_t i = chave.size(); i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return chave + std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// A carrier with three manifests in entry (ids 1-3, numbers 451-453) of one load list
// whose notes are authorised; the document manager's fake answering.
class EnvioMDFe : public ::testing::Test {
protected:
    EnvioMDFe() : fake_(Opcoes()), envio_(manager_) {}

    void SetUp() override {
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}});
        for (int id = 1; id <= 3; ++id)
            db_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(id)},
                                          {"CODIGO_EMPRESA", V(1)},
                                          {"SEQUENCIAL_ROMANEIO", V(70)},
                                          {"SITUACAO", V("D")},
                                          {"SITUACAO_FECHAMENTO", V("F")},
                                          {"FORMA_EMISSAO", V(1)},
                                          {"CHAVE_ACESSO", V(Chave(450 + id))},
                                          {"NUMERO_MDFE", V(450 + id)},
                                          {"SERIE", V("1")},
                                          {"MODELO_CODIGO_DOCUMENTO", V("58")},
                                          {"DATA_EMISSAO", V("17/12/2026 10:15:30")},
                                          {"EMITENTE_CNPJ", V("11222333000181")},
                                          {"EMITENTE_UF_CODIGO_IBGE", V(50)},
                                          {"EMITENTE_MUNICIPIO_CODIGO", V(5002704)},
                                          {"EMITENTE_ID_ENTIDADE", V(900)},
                                          {"TOTAL_VALOR_MERCADORIA_TRANSP", V(412730.55)},
                                          {"TOTAL_PESO_BRUTO_CARGA", V(18432.5)}});
        db_.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", V(31)}, {"SITUACAO", V("A")}, {"ID_ENTIDADE_DEST", V(501)}});
        db_.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", V(31)}, {"SEQUENCIAL_ROMANEIO", V(70)},
                                            {"ID_NOTA_FISCAL", V(31)}});
        edoc::ParametrosManager p;
        p.edoc_host = fake_.Host();
        p.edoc_porta = std::to_string(fake_.Porta());
        p.edoc_grupo = "Grupo";
        p.edoc_usuario = "usuario";
        p.edoc_senha = "senha";
        p.edoc_delimitador = "|";
        p.cnpj = "11222333000181";
        manager_.configurarConexaoManager(p);
        manager_.abaAtual = [] { return edoc::AbaManager::MDFe; };
        manager_.descricaoSituacao = [](const std::string& c) { return "sit " + c; };
        envio_.log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
        envio_.aviso = [this](const std::string& t) { avisos_.push_back(t); };
        envio_.formaEmissaoAtual = [this] { return edoc::mdfe::formaEmissaoMDFe(modo_); };
        envio_.motivoContingencia = [this] { return motivo_; };
    }

    static fake_edoc::Opcoes Opcoes() {
        fake_edoc::Opcoes o;
        o.pasta = std::filesystem::temp_directory_path();
        return o;
    }

    // The selection as the window hands it, also in key list 1.
    std::vector<MDFeSelecionado> Selecao(const std::vector<int>& ids) {
        LimpaClausulaIn(1);
        std::vector<MDFeSelecionado> v;
        for (int id : ids) {
            InsereClausulaIn(1, Variant(id));
            v.push_back({id, Chave(450 + id), std::to_string(450 + id), Situacao(id), 1});
        }
        return v;
    }
    // A column as text; empty for null.
    std::string Coluna(const std::string& coluna, int id) {
        const V v = db_.Scalar("SELECT '' || " + coluna + " FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id));
        return v.IsNull() ? std::string() : v.Text();
    }
    std::string Situacao(int id) { return Coluna("SITUACAO", id); }
    // Sends and authorises the manifests, as the authority would.
    void Autoriza(const std::vector<int>& ids) {
        envio_.enviarMDFeSelecionados(Selecao(ids));
        for (int id : ids) ASSERT_EQ(Situacao(id), "A") << id;
        fake_.LimpaRequisicoes();
        log_.clear();
    }
    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake_.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
    bool Logou(const std::string& texto, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.first == texto && l.second == cor; });
    }
    bool LogouAlgo(const std::string& parte, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) {
            return l.first.find(parte) != std::string::npos && l.second == cor;
        });
    }

    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    edoc::TManagerEdoc manager_;
    edoc::mdfe::TEnvioMDFe envio_;
    int modo_ = 0;
    std::string motivo_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
    std::vector<std::string> avisos_;
};

// One lot of three: each manifest moves as the authority answered, each with its text.
TEST_F(EnvioMDFe, LotOutcomesMoveEachManifest) {
    fake_.DefineDesfecho(Chave(452), {"REJEITADA", "611", "Rejeicao: Duplicidade de MDF-e"});
    fake_.DefineDesfecho(Chave(453), {"DENEGADA", "301", "Uso Denegado: Irregularidade fiscal do emitente"});
    envio_.enviarMDFeSelecionados(Selecao({1, 2, 3}));

    const auto envios = Pedidos("/ManagerAPIWeb/mdfe/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string texto = envios[0].Campo("arquivo");
    EXPECT_EQ(texto.rfind("Formato=tx2\r\nincluirenviMDFe\r\nidLote=", 0), 0u) << texto;
    // One consult per manifest named in the reply.
    int consultas = 0;
    for (const auto& r : Pedidos("/ManagerAPIWeb/mdfe/consulta"))
        if (r.Parametro("Campos").rfind("nprotenvio,chave,cstat", 0) == 0) ++consultas;
    EXPECT_EQ(consultas, 3);

    EXPECT_EQ(Situacao(1), "A");
    EXPECT_FALSE(Coluna("NUMERO_PROTOCOLO", 1).empty());
    EXPECT_FALSE(Coluna("DATA_AUTORIZACAO", 1).empty());
    EXPECT_NE(Coluna("ARQUIVO_MDFE", 1).find("<mdfeProc"), std::string::npos);
    EXPECT_EQ(Situacao(2), "P");  // a duplicate waits for "Resolve"
    EXPECT_EQ(Situacao(3), "G");
    EXPECT_NE(Coluna("ARQUIVO_TX2", 2).find("ID_3=MDFe" + Chave(452)), std::string::npos);
    EXPECT_FALSE(Coluna("USUARIO_TRANSMISSAO", 1).empty());
    EXPECT_TRUE(Logou("MDFe 451 adicionado ao lote.", ui::clBlack));
    EXPECT_TRUE(LogouAlgo("MDFe: 000000451 : Resultado: 100  ", ui::clGreen));
    EXPECT_TRUE(Logou("MDFe: 000000452 : Resultado: 611  Rejeicao: Duplicidade de MDF-e", ui::clRed));
}

// Refusals before any change: what the selection holds, the reason contingency needs, the
// server's own numbering and the notes of the load list.
TEST_F(EnvioMDFe, SendRefusals) {
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::vector<int> ids;
        int modo;
        bool numeracaoAutomatica;
        std::string aviso;  // empty: the refusal is a red log line
    };
    const std::vector<Caso> casos = {
        {"empty", {}, {}, 0, false, edoc::mdfe::kSelecioneMDFe},
        {"one in processing", {"UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P' WHERE ID_MDFE = 2"}, {1, 2}, 0, false,
         edoc::mdfe::kSomenteEnviar},
        {"contingency without a reason", {}, {1}, 1, false, edoc::mdfe::kInformeMotivo},
        {"a note of the load list still in entry",
         {"UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'"},
         {1},
         0,
         false,
         "Atenção! Não foi possível transmitir MDFe: Documento 451\rPossui nota(s) em que a situação não está "
         "Autorizada, Cancelada ou Contingência."},
        {"the server numbers MDF-e itself", {}, {1}, 0, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D'");
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
        for (const std::string& s : c.sql) db_.Exec(s);
        avisos_.clear();
        log_.clear();
        fake_.LimpaRequisicoes();
        fake_.DefineNumeracaoAutomatica(c.numeracaoAutomatica);
        modo_ = c.modo;
        envio_.enviarMDFeSelecionados(Selecao(c.ids));
        if (c.aviso.empty())
            EXPECT_TRUE(LogouAlgo("numeração", ui::clRed));
        else
            EXPECT_NE(std::find(avisos_.begin(), avisos_.end(), c.aviso), avisos_.end());
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/mdfe/envia").empty());
        EXPECT_EQ(Situacao(1), "D");
    }
    fake_.DefineNumeracaoAutomatica(false);
}

// A note in FS-DA contingency still in entry does not hold the manifest back; with a reason
// the manifest goes out in contingency and keeps it.
TEST_F(EnvioMDFe, ContingencyKeepsFormAndReason) {
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 2");
    modo_ = 1;
    motivo_ = "Falha de comunicacao com a SEFAZ";
    envio_.enviarMDFeSelecionados(Selecao({1}));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/envia").size(), 1u);
    EXPECT_EQ(Coluna("FORMA_EMISSAO", 1), "2");
    EXPECT_EQ(Coluna("CONTINGENCIA_JUSTIFICATIVA", 1), motivo_);
    EXPECT_FALSE(Coluna("CONTINGENCIA_DATA", 1).empty());
}

TEST_F(EnvioMDFe, ResolveSettlesOrReturnsToEntry) {
    // Normal mode only.
    modo_ = 1;
    envio_.resolverMDFeSelecionados(Selecao({1}));
    EXPECT_EQ(avisos_, std::vector<std::string>{edoc::mdfe::kResolveSomenteNormal});
    modo_ = 0;

    // Received by the server, answered on the resolve; the server fails the resolve of
    // the third, which goes back to entry in normal form and is discarded there.
    fake_.DefineDesfecho(Chave(451), {"RECEBIDA", "103", "Lote recebido"});
    fake_.DefineDesfecho(Chave(453), {"RECEBIDA", "103", "Lote recebido"});
    envio_.enviarMDFeSelecionados(Selecao({1, 2, 3}));
    EXPECT_EQ(Situacao(1), "P");
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Situacao(3), "P");
    db_.Exec("UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = 2 WHERE ID_MDFE = 3");
    fake_.Roteiro("/ManagerAPIWeb/mdfe/resolve", "ERRO|EspdManException|Documento em uso");
    fake_.LimpaRequisicoes();
    avisos_.clear();
    envio_.resolverMDFeSelecionados(Selecao({3, 1}));
    EXPECT_TRUE(avisos_.empty());
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(3), "D");
    EXPECT_EQ(Coluna("FORMA_EMISSAO", 3), "1");
    ASSERT_EQ(Pedidos("/ManagerAPIWeb/mdfe/descarta").size(), 1u);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/descarta")[0].Campo("chaveNota"), Chave(453));
    EXPECT_TRUE(LogouAlgo("Documento em uso", ui::clRed));
    // Resolving one not in processing is refused.
    envio_.resolverMDFeSelecionados(Selecao({1}));
    EXPECT_NE(std::find(avisos_.begin(), avisos_.end(), edoc::mdfe::kSomenteResolver), avisos_.end());
}

// The cancellation goes with its values encoded, and only code 135 cancels.
TEST_F(EnvioMDFe, CancellationByTheAuthoritysCode) {
    Autoriza({1, 2});
    const std::string justificativa = "Viagem desfeita & carga=devolvida ao frigorifico";
    envio_.cancelarMDFeSelecionados(Selecao({1}), justificativa);
    EXPECT_EQ(Situacao(1), "C");
    EXPECT_EQ(Coluna("JUSTIFICATIVA_CANCELAMENTO", 1), justificativa);
    EXPECT_FALSE(Coluna("NUMERO_PROTOCOLO_CANCELAMENTO", 1).empty());
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), justificativa);
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), Chave(451));
    EXPECT_EQ(pedidos[0].Campo("DHEvento").size(), 25u) << pedidos[0].Campo("DHEvento");
    EXPECT_TRUE(Logou("Evento registrado e vinculado a MDF-e", ui::clGreen));

    // Refused by the authority: the manifest stays in processing for a later resolve.
    try {
        envio_.cancelarMDFe(2, "curta");
        FAIL() << "no error";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Rejeicao: Justificativa com menos de 15 caracteres");
    }
    EXPECT_EQ(Situacao(2), "P");
    EXPECT_TRUE(Coluna("JUSTIFICATIVA_CANCELAMENTO", 2).empty());
}

TEST_F(EnvioMDFe, CancellationSelection) {
    db_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 1");
    db_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'E' WHERE ID_MDFE = 2");
    EXPECT_NO_THROW(envio_.validarSelecaoCancelamentoMDFe(Selecao({1, 2})));
    EXPECT_THROW(envio_.validarSelecaoCancelamentoMDFe(Selecao({1, 3})), core::EAbort);
    EXPECT_THROW(envio_.validarSelecaoCancelamentoMDFe(Selecao({})), core::EAbort);
    // The closed one passes the check and is then told apart, not cancelled.
    envio_.cancelarMDFe(2, "Viagem desfeita pelo cliente");
    EXPECT_EQ(Situacao(2), "E");
    EXPECT_EQ(avisos_.back(), "Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
}

// Closing in the issuer's town, today when no closing date is stored; the closing date and
// protocol come from the consult that follows.
TEST_F(EnvioMDFe, ClosingRecordsTheAuthoritysAnswer) {
    Autoriza({1});
    envio_.encerrarMDFeSelecionados(Selecao({1}));
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/encerra");
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string hoje = db_.Scalar("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL").Text();
    EXPECT_EQ(pedidos[0].Campo("DataEncerramento"), hoje);
    EXPECT_EQ(pedidos[0].Campo("CodUfEncerramento"), "50");
    EXPECT_EQ(pedidos[0].Campo("CodMunicipioEncerramento"), "5002704");
    EXPECT_EQ(pedidos[0].Campo("SequenciaEvento"), "1");
    EXPECT_EQ(pedidos[0].Campo("NumProtocolo"), Coluna("NUMERO_PROTOCOLO", 1));
    EXPECT_EQ(Situacao(1), "E");
    EXPECT_FALSE(Coluna("NUMERO_PROTOCOLO_ENCERRAMENTO", 1).empty());
    EXPECT_FALSE(Coluna("DATA_ENCERRAMENTO", 1).empty());
    // Only authorised ones close.
    avisos_.clear();
    envio_.encerrarMDFe(2);
    EXPECT_EQ(avisos_, std::vector<std::string>{"Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"});
    EXPECT_EQ(Situacao(2), "D");
}

TEST_F(EnvioMDFe, DriverInsertion) {
    db_.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", V(610)}, {"NOME", V("PEDRO ALVES")}, {"CPF_CNPJ", V("11122233344")}}});
    db_.InsertRows("KORVA_RH.FUNCIONARIO", {{{"CODIGO_FUNCIONARIO", V(77)}, {"NOME", V("PEDRO ALVES & FILHO")}, {"ID_ENTIDADE", V(610)}},
                                            {{"CODIGO_FUNCIONARIO", V(78)}, {"NOME", V("SEM ENTIDADE")}}});
    Autoriza({1});
    // The first is authorised, the second not: the loop stops there.
    EXPECT_TRUE(envio_.inserirCondutorMDFe(Selecao({1, 2}), "77"));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 1 AND CPF = '11122233344' "
                         "AND NOME = 'PEDRO ALVES & FILHO'"),
              V(1));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 2"), V(0));
    const auto pedidos = Pedidos("/ManagerAPIWeb/mdfe/inccond");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Campo("NomeCondutor"), "PEDRO ALVES & FILHO");
    EXPECT_EQ(pedidos[0].Campo("Documento"), "ICO");
    EXPECT_NE(std::find(avisos_.begin(), avisos_.end(),
                        "Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"),
              avisos_.end());
    // An employee without an entity.
    EXPECT_FALSE(envio_.inserirCondutorMDFe(Selecao({1}), "78"));
    EXPECT_TRUE(Logou("Condutor 78não localizado...", ui::clRed));
}

TEST_F(EnvioMDFe, XmlExportAndEmail) {
    db_.InsertRows("KORVA_VEN.ENTIDADE", {{{"ID_ENTIDADE", V(501)}, {"NOME", V("SUPERMERCADO PAULISTA LTDA")}},
                                          {{"ID_ENTIDADE", V(900)}, {"NOME", V("TRANSPORTES RAPIDO LTDA")}}});
    db_.InsertRows("KORVA_VEN.ENTIDADE_EMAIL",
                   {{{"ID_ENTIDADE_EMAIL", V(1)}, {"ID_ENTIDADE", V(501)}, {"TIPO_MAIL", V("FA")}, {"EMAIL", V("fiscal@cliente.com.br")}},
                    {{"ID_ENTIDADE_EMAIL", V(2)}, {"ID_ENTIDADE", V(501)}, {"TIPO_MAIL", V("CO")}, {"EMAIL", V("compras@cliente.com.br")}},
                    {{"ID_ENTIDADE_EMAIL", V(3)}, {"ID_ENTIDADE", V(900)}, {"TIPO_MAIL", V("FA")}, {"EMAIL", V("fiscal@cliente.com.br")}},
                    {{"ID_ENTIDADE_EMAIL", V(4)}, {"ID_ENTIDADE", V(900)}, {"TIPO_MAIL", V("FA")}, {"EMAIL", V("mdfe@rapido.com.br")}}});
    db_.Insert("KORVA_FIS.MDFE_DOCUMENTO", {{"ID_MDFE_DOCUMENTO", V(1)}, {"ID_MDFE", V(1)}, {"ID_NOTA_FISCAL", V(31)}, {"MODELO_TIPO", V(3)}});
    Autoriza({1});

    // Checks: one in entry refuses both; a cancelled one may have its e-mail resent.
    auto sel = Selecao({1, 2});
    EXPECT_THROW(envio_.verificaSelecaoExportaXMLMDFe(sel), core::EAbort);
    EXPECT_THROW(envio_.verificaSelecaoReenviarEmailMDFe(sel), core::EAbort);
    sel = Selecao({1});
    sel[0].situacao = "C";
    EXPECT_NO_THROW(envio_.verificaSelecaoReenviarEmailMDFe(sel));

    const auto pasta = std::filesystem::temp_directory_path() / ("mdfe_xml_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    envio_.exportarXMLMDFe(Chave(451), pasta.string());
    std::ifstream f(pasta / (Chave(451) + ".xml"));
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_NE(s.str().find("<MDFe><infMDFe Id=\"MDFe" + Chave(451)), std::string::npos);
    // A key that names another folder writes nowhere else.
    EXPECT_THROW(envio_.exportarXMLMDFe("../../" + Chave(451), pasta.string()), core::Exception);
    EXPECT_FALSE(std::filesystem::exists(pasta.parent_path().parent_path() / (Chave(451) + ".xml")));
    std::filesystem::remove_all(pasta);

    envio_.gerenciaReenvioEmailsMDFe(Selecao({1}));
    const auto emails = Pedidos("/ManagerAPIWeb/mdfe/email");
    std::vector<std::string> destinos;
    for (const auto& r : emails) destinos.push_back(r.Campo("EmailDestinatario"));
    EXPECT_EQ(destinos, (std::vector<std::string>{"fiscal@cliente.com.br", "mdfe@rapido.com.br"}));
    ASSERT_FALSE(emails.empty());
    EXPECT_EQ(emails[0].Campo("Assunto"), "Envio de Manifesto Eletrônico de Documentos Fiscais");
    EXPECT_EQ(emails[0].Campo("AnexaPDF"), "1");
    EXPECT_TRUE(Logou("Email enviado para fiscal@cliente.com.br! MDFe: 451 ! Destinatário :fiscal@cliente.com.br",
                      ui::clGreen));
}

TEST_F(EnvioMDFe, StatusReplyAndModeBox) {
    struct Caso {
        std::string resposta;
        int item;
    };
    const std::vector<Caso> casos = {
        {"[Status]\r\nAMBIENTE=Homologação;\r\nMODOATUAL=Normal;\r\nNORMAL=107|Serviço em Operação;\r\n[Estatística]", 0},
        {"[Status]\r\nAMBIENTE=Produção;\r\nMODOATUAL=Contingência;\r\nNORMAL=107|Serviço em Operação;\r\n[Estatística]", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        const auto st = edoc::mdfe::lerStatusServicoMDFe(c.resposta);
        EXPECT_EQ(st.itemModo, c.item);
        EXPECT_EQ(st.sefaz, "Serviço em Operação");
    }
    EXPECT_EQ(edoc::mdfe::lerStatusServicoMDFe(casos[0].resposta).ambiente, "Homologação");
    EXPECT_EQ(edoc::mdfe::formaEmissaoMDFe(1).codigo, 2);
    EXPECT_EQ(edoc::mdfe::formaEmissaoMDFe(3).codigo, 1);
}

}  // namespace
