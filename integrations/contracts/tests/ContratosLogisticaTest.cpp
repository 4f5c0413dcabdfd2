// The logistics providers' SOAP contracts: Ravex's trip-monitoring unit loads with its 27
// operations and the classes of a trip, a trip written with what it was given only, and the
// freight-card request, whose unqualified fields repeat without a wrapper, read back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integrations/contracts/PamCard.contrato.h"
#include "integrations/contracts/Ravex.contrato.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"

namespace {

using namespace net::contrato;

const std::string kRavex = "http://www.ravex.com.br/sivirafull/Service.asmx";

TEST(ContratosRavex, TheUnitDeclaresTheServiceWhole) {
    const Registro& r = integrations::ravex::Registro();
    EXPECT_EQ(r.Operacoes().size(), 27u);
    EXPECT_EQ(r.Classes().size(), 30u);  // the HTTP bindings' twins folded into their SOAP classes
    EXPECT_EQ(r.Arranjos().size(), 13u);
    EXPECT_EQ(r.Servico().espaco, kRavex);
    EXPECT_EQ(r.AchaOperacao("ImportarViagem")->acao, kRavex + "/ImportarViagem");
    const Operacao& cancela = *r.AchaOperacao("CancelarViagem");
    std::vector<std::string> nomes;
    for (const Parametro& p : cancela.parametros) nomes.push_back(p.nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{"Login", "Senha", "IdViagem", "Identificador", "Cnpj", "Anomalia"}));
    // The registered item names of arrays and the ones the service's description gives.
    EXPECT_EQ(r.AchaClasse("sgrRetornaReservasCliente")->membros[0].elementoItem, "Table1");
    EXPECT_EQ(r.AchaClasse("Viagem")->membros[std::size_t(r.AchaClasse("Viagem")->Indice("Entregas"))].elementoItem,
              "Entrega");
    // Every opt member counted: the family of 200 setters.
    int opcionais = 0;
    for (const Classe& c : r.Classes())
        for (const Membro& m : c.membros) opcionais += (m.bandeiras & kOpcional) ? 1 : 0;
    EXPECT_EQ(opcionais, 200);
}

// A trip with only its identifier and one delivery: the optional texts never set are left
// out, the required numbers go with their values and the nillable dates and decimals
// without a value go as nil.
TEST(ContratosRavex, ATripWritesWhatItWasGivenAndTheRequiredRest) {
    const Registro& r = integrations::ravex::Registro();
    integrations::ravex::Viagem v;
    v.Identificador("812");
    v.EstimativaInicio("2026-03-10T10:00:00.000Z");
    v.EstimativaFim("2026-03-10T10:00:00.000Z");
    v.Peso(DigitosDecimais("1234.5"));
    v.Bruto().DefineNulo("Valor");
    v.Bruto().DefineNulo("Cubagem");
    v.Bruto().DefineNulo("InicioCarregamento");
    v.Bruto().DefineNulo("FimCarregamento");
    v.Bruto().DefineNulo("InicioPreFrio");
    std::vector<Valor> p;
    p.push_back(Texto("korva"));
    p.push_back(Texto("segredo"));
    p.push_back(DeObjeto(v.Solta()));
    const std::string texto = EscreveChamada(r, *r.AchaOperacao("ImportarViagem"), p);
    EXPECT_NE(texto.find("<Identificador>812</Identificador><EstimativaInicio>2026-03-10T10:00:00.000Z"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("CNPJUnidade"), std::string::npos);
    EXPECT_EQ(texto.find("Entregas"), std::string::npos);
    EXPECT_NE(texto.find("<IdCliente>0</IdCliente>"), std::string::npos);
    EXPECT_NE(texto.find("<Peso>1234.5</Peso><Valor i:nil=\"true\"/>"), std::string::npos) << texto;
    EXPECT_NE(texto.find("<QtdCaixas>0</QtdCaixas><PossuiOrdemEspecial>false</PossuiOrdemEspecial>"
                         "<InicioCarregamento i:nil=\"true\"/>"),
              std::string::npos);
    // The service reads it back, strictly, member for member.
    const auto d = xml::Documento::Le(texto);
    const auto lidos = LeParametros(r, *r.AchaOperacao("ImportarViagem"), d.Raiz());
    ASSERT_EQ(lidos.size(), 3u);
    EXPECT_EQ(lidos[2].objeto->Texto("Identificador"), "812");
    EXPECT_FALSE(lidos[2].objeto->Presente("Entregas"));
}

TEST(ContratosRavex, AnAnswerWithoutMessageLeavesItAbsent) {
    const Registro& r = integrations::ravex::Registro();
    const auto d = xml::Documento::Le("<ImportarViagemResponse xmlns=\"" + kRavex +
                                      "\"><ImportarViagemResult><Id>5501</Id></ImportarViagemResult>"
                                      "</ImportarViagemResponse>");
    integrations::ravex::Retorno2 retorno(LeResultado(r, *r.AchaOperacao("ImportarViagem"), d.Raiz()));
    EXPECT_EQ(retorno.Id(), 5501);
    EXPECT_FALSE(retorno.Mensagem_Specified());
    EXPECT_EQ(retorno.Mensagem(), "");
}

TEST(ContratosPamCard, TheRequestsFieldsRepeatUnqualifiedAndComeBack) {
    const Registro& r = integrations::pamcard::Registro();
    integrations::pamcard::requestTO pedido;
    pedido.context("FindCard");
    std::vector<Valor> campos;
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"viagem.cartao.numero", "4417"}, {"viagem.contratante.documento.numero", "12345678000195"}, {"vazio", ""}}) {
        integrations::pamcard::fieldTO f;
        f.key(k);
        f.value(v);
        campos.push_back(DeObjeto(f.Solta()));
    }
    pedido.fields(std::move(campos));
    std::vector<Valor> p;
    p.push_back(DeObjeto(pedido.Solta()));
    const Operacao& op = *r.AchaOperacao("execute");
    const std::string texto = EscreveChamada(r, op, p);
    EXPECT_NE(texto.find("<context xmlns=\"\">FindCard</context><fields xmlns=\"\"><key>viagem.cartao.numero</key>"),
              std::string::npos)
        << texto;
    EXPECT_EQ(texto.find("responseTO"), std::string::npos);
    const auto d = xml::Documento::Le(texto);
    const auto lidos = LeParametros(r, op, d.Raiz());
    ASSERT_EQ(lidos.size(), 1u);
    const auto& itens = lidos[0].objeto->ItensDe("fields");
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[1].objeto->Texto("value"), "12345678000195");
    EXPECT_TRUE(itens[2].objeto->Presente("value"));
    EXPECT_EQ(itens[2].objeto->Texto("value"), "");
    // An empty request: no field written at all.
    integrations::pamcard::requestTO vazio;
    std::vector<Valor> q;
    q.push_back(DeObjeto(vazio.Solta()));
    EXPECT_EQ(EscreveChamada(r, op, q).find("fields"), std::string::npos);
}

}  // namespace
