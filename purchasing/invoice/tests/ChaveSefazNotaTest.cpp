// The invoice form's key check at the tax authority as the clerk meets it: which invoices show
// the panel, leaving the key edit asks the XML store once per key, a cancelled key is shown
// and then refused by the save, an unknown one goes through the manager's synchronisation,
// and the timer's tick clears the result. Against the store's and the manager's loopback
// fakes.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "edoc/manager/ManagerEdoc.h"
#include "platform/net/Http.h"
#include "purchasing/invoice/ChaveSefazNota.h"
#include "purchasing/received/ChaveSefaz.h"
#include "purchasing/tests/BaseCompras.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_xmlstore/FakeXmlStore.h"

namespace {

using compras_teste::Dia;

constexpr const char* kChave = "35240311222333000181550010000050501000000012";
constexpr const char* kSenha = "s3nh4-do-gerenciador";

fake_edoc::Opcoes OpcoesGerenciador() {
    fake_edoc::Opcoes o;
    o.tls = true;
    o.credenciais = fake_edoc::Credenciais{"12045078000101", "MATRIZ", "fiscal", kSenha};
    return o;
}

class ChaveSefazNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    fake_edoc::FakeEdoc gerenciador{OpcoesGerenciador()};
    fake_xmlstore::FakeXmlStore armazem;
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    ChaveSefazNota() {
        Categoria(30, "COMPRA COM NF-E", {{"ID_MODELO_DOCUMENTO_EFD", 55}});
        // Company 2 checks keys too: company 1's own parameters decide.
        for (int empresa : {1, 2})
            t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS",
                     {{"CODIGO_EMPRESA", empresa}, {"CONSULTA_CHAVE_ACESSO_SEFAZ", 1}});
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"XML_HOST", gerenciador.Host()},
                                          {"XML_PORTA", gerenciador.Porta()}, {"XML_GRUPO", "MATRIZ"},
                                          {"XML_USUARIO", "fiscal"}, {"XML_SENHA", kSenha}, {"EDOC_DELIMITADOR", "|"}});
        l = Lista();
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
        d->ChaveSefaz->ArmazemSefaz = [this] {
            recebidos::ArmazemXml a;
            a.endereco = recebidos::EnderecoIsdm(armazem.Base());
            a.http.arquivoAutoridades = armazem.ArquivoCertificado();
            return a;
        };
        d->ChaveSefaz->GerenciadorSefaz().Cliente().Opcoes().arquivoAutoridades = gerenciador.ArquivoCertificado();
    }
    ~ChaveSefazNota() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    void Guarda(const char* situacao) {
        fake_xmlstore::Documento doc;
        doc.chave = kChave;
        doc.situacao = situacao;
        doc.docdestinatario = "12045078000101";
        doc.dtemissao = "09/03/2024";
        doc.cnpj = "11222333000181";
        armazem.DefineDocumento(doc);
    }

    // "&Novo" on company 1 with the NF-e category, dated as the supplier's invoice.
    void Novo(int categoria = 30) {
        q->Append();
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
        d->HabilitaFornecedorOuCliente(0);
        d->FormShow(d);
        q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
        d->DBEdit28Exit(d->DBEdit28);
        q->FieldByName("DATA_EMISSAO")->SetAsDateTime(Dia(9, 3));
        q->FieldByName("DATA_ENTRADA")->SetAsDateTime(Dia(13, 3));
    }

    void SaiDaChave(const std::string& chave) {
        q->FieldByName("CHAVE_ACESSO_NFE")->SetAsString(chave);
        d->ChaveSefaz->DBEdit_ChaveAcessoNFeExit(d->DBEdit_ChaveAcessoNFe);
    }

    int PedidosDfe() {
        const auto r = gerenciador.Requisicoes();
        return static_cast<int>(std::count_if(r.begin(), r.end(), [](const fake_edoc::Requisicao& x) {
            return x.caminho == "/ManagerAPIWeb/nfe/envia";
        }));
    }
};

// Only a new, hand-typed model 55 invoice of a company that checks keys shows the panel.
TEST_F(ChaveSefazNota, ThePanelIsShownOnlyForANewTypedNfeOfACompanyThatChecks) {
    Categoria(31, "NF-E DE EMISSAO PROPRIA", {{"ID_MODELO_DOCUMENTO_EFD", 55}, {"IMPRIME_NOTA_DEVOLUCAO", 1}});
    struct Caso {
        const char* nome;
        int categoria;
        std::function<void()> prepara;
        bool visivel;
    };
    const Caso casos[] = {
        {"a new NF-e", 30, [] {}, true},
        {"a company that does not check", 30,
         [this] {
             t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 0 WHERE CODIGO_EMPRESA = 1");
         }, false},
        {"a company without parameters", 30, [this] { t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 1"); },
         false},
        {"an imported invoice", 30, [this] { q->FieldByName("IMPORTADA")->SetAsInteger(1); }, false},
        // Electronic, so the key is typed, but not an NF-e.
        {"a CT-e", 2, [] {}, false},
        // An NF-e the company issues itself: no key is typed.
        {"an own NF-e", 31, [] {}, false},
        {"a paper invoice", 1, [] {}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Novo(c.categoria);
        c.prepara();
        d->ChaveSefaz->ExibeConsultaChaveSefaz();
        EXPECT_EQ(d->PnConsultaChaveAcesso->Visible(), c.visivel);
        EXPECT_EQ(d->TimerSefaz->Enabled(), c.visivel);
        q->Cancel();
        t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 1");
        t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CONSULTA_CHAVE_ACESSO_SEFAZ", 1}});
    }
    // A stored invoice opened again never shows it, nor checks its key.
    Nota(70, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 30}, {"ID_MODELO_DOCUMENTO_EFD", 55}, {"CHAVE_ACESSO_NFE", kChave}});
    for (int i = 0; i < l->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<ui::CheckBox*>(l->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
            c->SetChecked(true);
    l->btnLocalizaClick(l->btnLocaliza);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(70)));
    q->Edit();
    d->HabilitaFornecedorOuCliente(0);
    d->FormShow(d);
    EXPECT_FALSE(d->PnConsultaChaveAcesso->Visible());
    SaiDaChave(std::string(kChave).replace(43, 1, "8"));
    EXPECT_TRUE(armazem.Chamadas().empty());
    EXPECT_EQ(PedidosDfe(), 0);
}

// A cancelled key: shown in red with its box, asked once however often the edit is left,
// and the save refuses it; an authorised one then clears the refusal.
TEST_F(ChaveSefazNota, ACancelledKeyIsShownAskedOnceAndRefusedBySave) {
    Guarda("CANCELADA");
    Novo();
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    d->DBEdit1Exit(d->DBEdit1);
    q->FieldByName("NOTA_ENTRADA")->SetAsInteger(5050);
    q->FieldByName("SERIE")->SetAsString("1");
    robot.ExpectMessage(ui::mtError,
                        "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
    SaiDaChave(kChave);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "CANCELADA");
    EXPECT_TRUE(d->LblResultadoSefaz->Visible());
    EXPECT_EQ(d->LblResultadoSefaz->Caption(), "Nota Cancelada na SEFAZ!");
    EXPECT_EQ(d->LblResultadoSefaz->Font().Color, ui::clRed);
    EXPECT_TRUE(d->SBResultadoSefazErro->Visible());
    EXPECT_FALSE(d->SBResultadoSefazOk->Visible());
    EXPECT_TRUE(d->TimerSefaz->Enabled());
    ASSERT_EQ(armazem.Chamadas().size(), 1u);
    EXPECT_EQ(armazem.Chamadas()[0].parametros.at("datainicial"), "09/03/2024");
    EXPECT_EQ(armazem.Chamadas()[0].parametros.at("datafinal"), "13/03/2024");
    EXPECT_EQ(armazem.Chamadas()[0].parametros.at("cnpj"), "12045078000101");
    // The timer's tick, six seconds on, clears the result; the icon stays.
    robot.Advance(5999);
    EXPECT_TRUE(d->LblResultadoSefaz->Visible());
    robot.Advance(1);
    EXPECT_FALSE(d->LblResultadoSefaz->Visible());
    EXPECT_EQ(d->LblResultadoSefaz->Caption(), "");
    EXPECT_EQ(d->LblResultadoSefaz->Font().Color, ui::clWindowText);
    EXPECT_TRUE(d->SBResultadoSefazErro->Visible());
    SaiDaChave(kChave);
    EXPECT_EQ(armazem.Chamadas().size(), 1u);
    EXPECT_EQ(PedidosDfe(), 0);

    robot.ExpectMessage(ui::mtError, std::string("Não é permitido gravar essa Nota com a Chave de acesso ") + kChave +
                                         " pois ela se encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! ");
    EXPECT_FALSE(Clica([&] { d->Grava(); }));
    EXPECT_EQ(Contagem(), 0);

    // "Sincronizar com SEFAZ" asks the store again: authorised now, the refusal is gone.
    Guarda("AUTORIZADA");
    d->ChaveSefaz->SBSinconizaSEFAZClick(d->SBSinconizaSEFAZ);
    EXPECT_EQ(armazem.Chamadas().size(), 2u);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "N");
    EXPECT_TRUE(d->SBResultadoSefazOk->Visible());
    EXPECT_FALSE(d->SBResultadoSefazErro->Visible());
    EXPECT_TRUE(Clica([&] { d->Grava(); }));
    EXPECT_EQ(Contagem("CHAVE_ACESSO_NFE = '" + std::string(kChave) + "'"), 1);
}

// A key the store does not know: the manager synchronises once and the store is asked again;
// still unknown, the clerk is told and the save refuses it. The manager's password travels
// only in its cookie.
TEST_F(ChaveSefazNota, AnUnknownKeySynchronisesOnceThenIsRefused) {
    gerenciador.DefineRespostaDfe("137|Nenhum documento localizado");
    Novo();
    robot.ExpectMessage(ui::mtError,
                        "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
                        "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
                        "\"Sincronizar com SEFAZ\" e repita a operação! ");
    SaiDaChave(kChave);
    EXPECT_EQ(armazem.Chamadas().size(), 2u);
    EXPECT_EQ(PedidosDfe(), 1);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
    EXPECT_EQ(d->ChaveSefaz->SincronizaSefaz, 0);
    EXPECT_EQ(d->LblResultadoSefaz->Caption(), "Nota não localizada na SEFAZ! Tente a opção Sincronizar!");
    const auto r = gerenciador.Requisicoes();
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(r.back().cookieValido);
    EXPECT_EQ(d->LblResultadoSefaz->Caption().find(kSenha), std::string::npos);

    // "Consultar" sends the request itself; the store then knows the key.
    Guarda("AUTORIZADA");
    d->ChaveSefaz->SBConsultaSEFAZClick(d->SBConsultaSEFAZ);
    EXPECT_EQ(PedidosDfe(), 2);
    EXPECT_EQ(armazem.Chamadas().size(), 3u);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "N");
    EXPECT_EQ(d->ChaveSefaz->SincronizaSefaz, 1);
    EXPECT_TRUE(d->SBResultadoSefazOk->Visible());
}

// "Consultar" when the manager refuses the company's user: its answer shown field by field
// with the error icon, the key left unknown. When nobody answers on the manager's port the
// error window says so in Portuguese, the request is not taken as answered and the label keeps
// its "sending" line until the timer, started again, clears it.
TEST_F(ChaveSefazNota, ARefusingOrUnreachableManagerLeavesTheKeyUnknown) {
    Novo();
    q->FieldByName("CHAVE_ACESSO_NFE")->SetAsString(kChave);
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = 'vencida' WHERE CODIGO_EMPRESA = 1");
    d->ChaveSefaz->SBConsultaSEFAZClick(d->SBConsultaSEFAZ);
    EXPECT_EQ(PedidosDfe(), 1);
    EXPECT_EQ(d->LblResultadoSefaz->Caption(),
              "ERRO\rEspdManAuthenticationException\rUsuário, senha ou grupo inválidos.");
    EXPECT_TRUE(d->SBResultadoSefazErro->Visible());
    EXPECT_FALSE(d->SBResultadoSefazOk->Visible());
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
    EXPECT_TRUE(armazem.Chamadas().empty()) << "a refusal does not ask the store again";

    d->ChaveSefaz->SincronizaSefaz = 0;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = '" + std::string(kSenha) +
           "', XML_PORTA = " + std::to_string(ntohs(a.sin_port)) + " WHERE CODIGO_EMPRESA = 1");
    try {
        d->ChaveSefaz->SBConsultaSEFAZClick(d->SBConsultaSEFAZ);
        ADD_FAILURE() << "unreachable";
    } catch (const net::EHttp& e) {
        EXPECT_NE(std::string(e.what()).find("o servidor não aceitou a conexão"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find(kSenha), std::string::npos);
    }
    EXPECT_EQ(d->ChaveSefaz->SincronizaSefaz, 0);
    EXPECT_TRUE(d->LblResultadoSefaz->Visible());
    EXPECT_EQ(d->LblResultadoSefaz->Caption(), "Enviando solicitação a Sefaz...(esse processo demora um pouco)");
    EXPECT_TRUE(d->TimerSefaz->Enabled());
    EXPECT_EQ(PedidosDfe(), 1);
}

// A store that fails is the error window's; the timer runs again and nothing changes.
TEST_F(ChaveSefazNota, AStoreFailureLeavesTheStateAndRestartsTheTimer) {
    Guarda("CANCELADA");
    Novo();
    armazem.Falhar(fake_xmlstore::Falha::Erro500);
    EXPECT_THROW(SaiDaChave(kChave), core::Exception);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "N");
    EXPECT_TRUE(d->TimerSefaz->Enabled());
    EXPECT_EQ(PedidosDfe(), 0);
    // Not taken as checked: leaving the edit again asks again.
    robot.ExpectMessage(ui::mtError,
                        "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
    SaiDaChave(kChave);
    EXPECT_EQ(d->ChaveSefaz->ErroChaveAcessoSefaz, "CANCELADA");
}

}  // namespace
