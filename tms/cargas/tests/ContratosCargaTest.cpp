// The load endpoint's data contracts of the vehicle, party, place, protocol, invoice and
// CT-e families: their tables checked against the service's schema, every class of the unit
// through the writer and back, the orders and namespaces the service insists on, who frees
// what, and the envelope the window's vehicle and parties make.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/fake_tms/FakeTms.h"
#include "tms/cargas/Cargas.h"
#include "tms/tests/IdaEVolta.h"

namespace {

using namespace net::contrato;
using namespace tms::testes;
namespace cargas = tms::cargas;

// The classes of these families, as the service groups them.
const std::map<std::string, std::vector<std::string>> kFamilias{
    {"veículos, grupos de pessoas, produtos e dados marítimos",
     {"Veiculo4", "Equipamento2", "Modelo2", "Marca2", "Proprietario2", "SegmentoVeiculo2", "TecnologiaRastreador2",
      "TipoComunicacaoRastreador2", "CentroResultado3", "Certificado2", "Banco2", "GrupoPessoa2", "MesoRegiao2",
      "TipoCargaEmbarcador2", "FinalidadeProduto2", "PlanoDeConta2", "MarcaProduto2", "CanalEntrega2", "CanalVenda2",
      "Lote2", "Filiais2", "Organizacao2", "PortoViagem2", "NavioViagem2", "InLand2", "ViaTransporte2", "Especie2",
      "Despachante2"}},
    {"pessoas, lugares e detalhes de notas e produtos",
     {"Pessoa2", "DadosBancarios2", "Empresa3", "Empresa4", "Filial4", "Filial3", "Motorista5", "Cliente2", "Endereco2",
      "EnderecoDadosComplementares2", "Localidade2", "Regiao2", "Pais2", "Fronteira2", "SubareaCliente2", "Volume2",
      "NotaFiscalContabilizacao2", "Canhoto2", "EnderecoProduto2", "LinhaSeparacao2", "BlocosPedidosCarregamento2",
      "BlocoCarregamento3"}},
    {"protocolos, cancelamento, nota fiscal e rota de frete",
     {"Protocolos4", "CargaCancelamento4", "NotaFiscal5", "FreteRota2", "PropostaComercial2", "Transbordo2"}},
    {"CT-e da carga e os seus modais",
     {"CTe3", "CTeAnulacao2", "CTeComplementar2", "CTeSubstituicao2", "Duplicata2", "InformacaoCarga2",
      "InformacaoModal2", "ModalAereo2", "ModalAereoManuseio2", "ModalAquaviario2", "ModalAquaviarioBalsa2",
      "ModalAquaviarioContainer2", "ModalAquaviarioContainerDocumento2", "ModalDutoviario2", "ModalFerroviario2",
      "ModalFerroviarioFerrovia2", "ModalMultimodal2", "ModalMultimodalContainer2",
      "ModalMultimodalContainerDocumento2", "ModalRodoviario2", "DocumentoAnterior2", "DocumentoAnteriorPapel2", "NFe2",
      "NotaFiscal6", "OutroDocumento2", "ProdutoPerigoso2", "QuantidadeCarga2", "UnidadeMedida3", "Seguro2",
      "Observacao3", "ComponenteAdicional2", "Componente2"}},
    {"documentos da carga e os seus CT-e",
     {"CargaDocumentos2", "CTe4", "DocumentosCTe2", "CTeAnterior2", "CTeAnteriorNota2", "Observacao4",
      "ContaContabil2", "CentroResultado4"}},
    {"reservas, embarque de contêiner, agrupamento e o documento de transporte",
     {"BookingPortage2", "BookingContainer2", "BookingContainerDetails2", "BookingStatusMaritme2", "BookingStatusAir2",
      "EmbarqueContainer2", "Protocolos3", "CodigosIntegracao2", "CargaIntegracaoCompleta2", "Agrupador2",
      "AtualizacaoStatusEtapa2", "EnvioCancelamentoCTe2", "Justificativa2", "Documento2", "DocumentoTransporte2",
      "Veiculo3", "Motorista4", "Pedido5", "InformacoesAdicionais2", "TipoDT2", "UnidadeNegocio2"}},
    {"situação e resumos da carga, atualizações, pedidos, cancelamento e partes da reserva",
     {"CargaSituacao2", "CargaAgrupadaAguardandoIntegracao2", "CargaFilhaAguardandoIntegracao2", "Carga4",
      "NotaFiscal4", "Carga3", "Pedido6", "DadosTransporte2", "CargaPreCalculoFrete2",
      "CargaPreCalculoFreteDadosPedido2", "CargaRotaFrete2", "ValePedagio2", "PracaValePedagio2", "AjusteDatasPedido2",
      "DadosTransporteMaritimo2", "AlteracaoPedido2", "RetornoAlteracaoPedido2", "TipoPercurso2", "Stage2",
      "Roteirizacao2", "PedidoAgrupamento2", "EnvioCancelamentoCarga2", "EnvioCancelamentoAverbacaoCTe2",
      "JustificativaCancelamento2", "CargaCancelamento3", "BookingPortageFreight2",
      "BookingPortageRoutingInformation2", "BookingPortageCargoDetails2", "RetornoBooking2"}},
    {"pedido, rolagem, documentação, postagem e reserva",
     {"Pedido7", "CargaPedidoProduto2", "CargaAtualizacaoRolagem2", "Documentacao2", "PostagemCorreios2", "Booking2",
      "BookingStatus2"}},
    {"o que vai por baixo do pedido de integração da carga",
     {"Averbacao2", "BlocoCarregamento4", "CentroCusto2", "Deposito2", "Distribuicao2", "Doca2", "EmpresaResponsavel2",
      "FaixaTemperatura2", "TipoDetalhe2", "TipoOperacao2", "FreteNegociado2", "FreteNegociadoAprovador2",
      "Funcionario2", "PerfilAcesso2", "Produto3", "ProdutoDivisaoCapacidade2", "TipoEmbalagem2", "UnidadeDeMedida2",
      "Motorista6", "MotoristaContato2", "Anexo2", "ModeloVeicular2", "DivisaoCapacidadeModeloVeicular2", "Porto2",
      "TerminalPorto2", "Navio2", "Viagem2", "Schedule2", "Container2", "TipoContainer2", "FreteValor2", "ICMS2",
      "ISS2"}},
    {"carregamentos, encaixe e retira, agrupamento, EDI e rateio de frete",
     {"Carregamento3", "CarregamentoPreCarga2", "Carregamento4", "Pedido8", "Produto4", "AgrupamentoCarga2",
      "EDINotfis2", "RateioFreteProduto2", "RateioFreteProdutoComponentes2"}},
};

// Flattens the families into one set. A name listed twice collapses into one entry, so the count
// checked in the first test also shows that no class was put in two families.
std::set<std::string> ClassesDasFamilias() {
    std::set<std::string> r;
    for (const auto& [familia, nomes] : kFamilias) r.insert(nomes.begin(), nomes.end());
    return r;
}

// The booking records keep the schema's own order and have no optional element.
const std::set<std::string> kReservas{"Booking2",
                                      "BookingStatus2",
                                      "BookingStatusMaritme2",
                                      "BookingStatusAir2",
                                      "BookingPortage2",
                                      "BookingPortageFreight2",
                                      "BookingPortageRoutingInformation2",
                                      "BookingPortageCargoDetails2",
                                      "BookingContainer2",
                                      "BookingContainerDetails2"};

// The unit holds the service's totals: 234 value classes (the families, the envelopes and
// the load request), each with its element class, the per-namespace counts of the
// interface's table and the 117 array elements of the classes.
TEST(ContratosCarga, FamiliasDeclaradasResolvidasEOsTotaisDoServico) {
    const Registro& r = cargas::Registro();
    const std::set<std::string> familias = ClassesDasFamilias();
    // The first five families hold 96 names and the last five 99, 195 in all. Moving a class
    // between families changes nothing here; adding, dropping or repeating one does.
    ASSERT_EQ(familias.size(), 96u + 99u);
    EXPECT_TRUE(r.Pendentes().empty());
    // An EXPECT in a loop, so that each missing name is reported and not just the first.
    for (const std::string& nome : familias) EXPECT_NE(r.AchaClasse(nome), nullptr) << nome;
    EXPECT_EQ(r.Classes().size(), 234u);
    // 38 classes outside the families, plus the 195 of the families, plus the load request
    // CargaIntegracao2 make 234. A class added to the tables but to no family breaks this sum.
    EXPECT_EQ(r.Classes().size(), 38u + familias.size() + 1);

    // The value and element classes all have names of their own.
    std::set<std::string> nomesDeClasse;
    // Value class names and element names go into the same set, so 234 classes must give 468
    // different names. A clash counts whether it is between two classes or between one's class
    // name and another's element name.
    for (const Classe& c : r.Classes()) nomesDeClasse.insert(c.nome), nomesDeClasse.insert(c.elemento);
    EXPECT_EQ(nomesDeClasse.size(), 2 * r.Classes().size()) << "uma classe de valor ou de elemento tem nome repetido";

    // The interface's table of namespaces, class for class.
    std::map<std::string, int> porEspaco;
    // The counter starts at 0 for a new key. The maps are compared whole, so a namespace that is
    // missing, extra or has a wrong count fails; the expected counts add up to 234 again.
    for (const Classe& c : r.Classes()) ++porEspaco[c.chaveEspaco];
    const std::map<std::string, int> esperado{
        {"CTe", 1}, {"Embarcador.CTe", 30}, {"Embarcador.Carga", 33}, {"Embarcador.Carga.MontagemCarga", 1},
        {"Embarcador.ConfiguracaoContabil", 2}, {"Embarcador.Documentos", 2}, {"Embarcador.Filial", 1},
        {"Embarcador.Financeiro", 3}, {"Embarcador.Frete", 4}, {"Embarcador.Frota", 8}, {"Embarcador.ICMS", 1},
        {"Embarcador.ISS", 1}, {"Embarcador.Localidade", 4}, {"Embarcador.Logistica", 2}, {"Embarcador.NFe", 5},
        {"Embarcador.Pedido", 12}, {"Embarcador.Pessoas", 6}, {"Embarcador.Produtos", 1}, {"Embarcador.Usuarios", 1},
        {"ObjetosDeValor", 5}, {"RestCliente", 2}, {"ZIZ.WebService", 38}, {"WebService", 5}, {"WebService.CTe", 4},
        {"WebService.Carga", 40}, {"WebService.Carga.Agrupamento", 3}, {"WebService.Carga.Resumo", 3},
        {"WebService.CargaCancelamento", 5}, {"WebService.Carregamento.EncaixeRetira", 3},
        {"WebService.GestaoPatio", 1}, {"WebService.Pedido", 4}, {"WebService.Rest", 3}};
    EXPECT_EQ(porEspaco, esperado);

    std::size_t elementosArranjo = 0;
    for (const Classe& c : r.Classes()) {
        // rfind with position 0 is a prefix test. The element class keeps the XML name and may add
        // a number to it: Veiculo4 has the XML name Veiculo and the element class Veiculo2.
        EXPECT_EQ(c.elemento.rfind(c.nomeXml, 0), 0u) << c.nome;
        const bool reserva = kReservas.count(c.nome) > 0;
        // The request is in no family but has to keep the same rules for flags and order.
        const bool pedido = c.nome == "CargaIntegracao2";
        for (std::size_t i = 0; i < c.membros.size(); ++i) {
            const Membro& m = c.membros[i];
            // For an array the item's type is what counts; looking only at the member would miss
            // an unresolved class inside a list.
            const TipoRef& t = m.tipo.tipo == Tipo::Arranjo ? m.tipo.arranjo->item : m.tipo;
            EXPECT_FALSE(t.pendente) << c.nome << "." << m.nome;
            if (m.tipo.tipo == Tipo::Arranjo) {
                // Counted before the `continue` further down, so the 117 covers the arrays of the
                // envelopes too.
                ++elementosArranjo;
                // An array's items are named after their XML type ("Veiculo", "string").
                const std::string xml = t.classe ? t.classe->nomeXml : t.nome;
                EXPECT_EQ(m.elementoItem, xml) << c.nome << "." << m.nome;
            }
            if (t.tipo == Tipo::Objeto) {
                EXPECT_TRUE(t.classe != nullptr) << c.nome << "." << m.nome;
            }
            // The envelopes stop here. The rules on flags and order that follow are checked only
            // for the families and the request.
            if (!familias.count(c.nome) && !pedido) continue;
            // Every element of the families and the request is qualified and wrapped, and
            // optional but in the booking records, where every one is required.
            EXPECT_EQ(m.bandeiras & ~unsigned(kNulavel), reserva ? 0u : unsigned(kOpcional)) << c.nome << "." << m.nome;
            // The schema's order: ordinal order of the names, capitals before small letters,
            // but in the booking records.
            if (i > 0 && !reserva) {
                // Strictly less, so a repeated name fails as well. The strings compare byte by
                // byte, which puts every capital before any small letter: in FreteRota2,
                // ValorPedagio comes before situacao and tabelas.
                EXPECT_LT(c.membros[i - 1].nome, m.nome) << c.nome;
            }
            // A child of an object is nillable: a present member that holds none.
            if (m.tipo.tipo == Tipo::Objeto) {
                EXPECT_TRUE(m.bandeiras & kNulavel) << c.nome << "." << m.nome;
            }
        }
    }
    EXPECT_EQ(elementosArranjo, 117u);
    // The request: 269 elements in WebService.Carga, the one parameter of AdicionarCarga.
    const Classe* pedido = r.AchaClasse("CargaIntegracao2");
    ASSERT_NE(pedido, nullptr);
    EXPECT_EQ(pedido->membros.size(), 269u);
    EXPECT_EQ(pedido->nomeXml, "CargaIntegracao");
    EXPECT_EQ(pedido->elemento, "CargaIntegracao");
    // With the order checked above, the first and last names pin both ends of the 269 elements.
    EXPECT_EQ(pedido->membros.front().nome, "AcondicionamentoCarga");
    EXPECT_EQ(pedido->membros.back().nome, "ZonaTransporte");
    // Pointers are compared: the parameter has to lead to the same class object the registry
    // returns by name.
    EXPECT_EQ(r.AchaOperacao("AdicionarCarga")->parametros.at(0).tipo.classe, pedido);
    for (const Operacao& op : r.Operacoes())
        for (const Parametro& p : op.parametros) EXPECT_FALSE(p.tipo.pendente) << op.nome;

    // Two contracts of one XML name, each in its own namespace.
    const struct {
        const char* a;
        const char* b;
    } homonimos[] = {{"CTe3", "CTe4"},           {"NotaFiscal5", "NotaFiscal6"},   {"NotaFiscal4", "NotaFiscal5"},
                     {"Empresa3", "Empresa4"},   {"Filial4", "Filial3"},           {"Observacao3", "Observacao4"},
                     {"CentroResultado3", "CentroResultado4"},                     {"Veiculo4", "Veiculo3"},
                     {"Motorista6", "Motorista4"}, {"Protocolos4", "Protocolos3"}, {"Carga4", "Carga3"},
                     {"CargaCancelamento4", "CargaCancelamento3"},                 {"Pedido7", "Pedido6"},
                     {"Pedido5", "Pedido8"},     {"Produto3", "Produto4"},         {"Carregamento3", "Carregamento4"}};
    // Each pair shares one XML name, so on the wire only the namespace tells the two apart. If
    // they came to share a namespace too, a reader could not know which class it has.
    for (const auto& h : homonimos) {
        const Classe& a = *r.AchaClasse(h.a);
        const Classe& b = *r.AchaClasse(h.b);
        EXPECT_EQ(a.nomeXml, b.nomeXml) << h.a;
        EXPECT_NE(a.espaco, b.espaco) << h.a << " " << h.b;
    }
    EXPECT_EQ(r.AchaClasse("Veiculo4")->espaco, r.Espaco("Embarcador.Frota"));
    // The number in a class's name is not the number in its element class: Veiculo4 goes with
    // Veiculo2, and Veiculo3 with plain Veiculo. Neither can be worked out from the other.
    EXPECT_EQ(r.AchaClasse("Veiculo4")->elemento, "Veiculo2");
    EXPECT_EQ(r.AchaClasse("Veiculo3")->elemento, "Veiculo");
    EXPECT_EQ(r.AchaClasse("Filial4")->elemento, "Filial2");
    EXPECT_EQ(r.AchaClasse("CTe4")->elemento, "CTe");
    EXPECT_EQ(r.AchaClasse("Carga4")->elemento, "Carga2");
    EXPECT_EQ(r.AchaClasse("Pedido7")->elemento, "Pedido3");
    EXPECT_EQ(r.AchaClasse("Motorista6")->elemento, "Motorista3");
    EXPECT_EQ(r.AchaClasse("Stage2")->espaco, r.Espaco("RestCliente"));
}

// ---- Every class through the writer and back --------------------------------------------

// Each class of the unit with every member set is written, read back strictly (order,
// namespaces, kinds) and comes back equal, member for member and one level down.
TEST(ContratosCarga, CadaClasseComTodosOsMembrosIdaEVoltaIgual) {
    const Registro& r = cargas::Registro();
    const std::set<std::string> familias = ClassesDasFamilias();
    std::size_t dasFamilias = 0;
    for (const Classe& c : r.Classes()) {
        // Two objects are filled in the same way because Escreve takes the first one over. The
        // second stays behind as the expected value, which works only while Preenche gives the
        // same values on every run.
        auto enviado = std::make_unique<Objeto>(c);
        Preenche(r, *enviado, 0);
        auto esperado = std::make_unique<Objeto>(c);
        Preenche(r, *esperado, 0);
        const std::string texto = Escreve(r, std::move(enviado));
        std::unique_ptr<Objeto> lido;
        try {
            // A class that cannot be read back is reported by name and the loop goes on, so one
            // bad table entry does not hide the others.
            lido = LeDeVolta(r, c, texto);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.nome << ": " << e.what();
            continue;
        }
        ASSERT_NE(lido, nullptr) << c.nome;
        // An empty text means no difference. A difference is reported by its description, so the
        // failure shows where the two objects part.
        EXPECT_EQ(DiferencaObjeto(*esperado, *lido, c.nome), "");
        // Presence is checked apart from the values: a member that was left out still reads as a
        // default value and could pass as equal.
        for (std::size_t i = 0; i < c.membros.size(); ++i) EXPECT_TRUE(lido->Membro(i).presente) << c.nome;
        // Adds 1 for a class of the families and 0 for any other. A class that failed to be read
        // skipped this line, so the total falls short of 195 in that case too.
        dasFamilias += familias.count(c.nome);
    }
    EXPECT_EQ(dasFamilias, familias.size());
}

// ---- Orders and namespaces on the wire ---------------------------------------------------

// The child elements of the element at `caminho` below the result, each as "Nome@chave",
// a leaf with "=texto" and a nil one with "=nil".
std::vector<std::string> Filhos(const Registro& r, const std::string& texto, const std::vector<std::string>& caminho) {
    // Turns the registry's table round, from address to short key, so that the expectations can
    // say "Embarcador.Frota". An address the registry does not know leaves nothing after the "@",
    // and the comparison fails.
    std::map<std::string, std::string> chaves;
    for (const auto& [chave, uri] : r.Espacos()) chaves[uri] = chave;
    const auto doc = xml::Documento::Le(texto);
    // The root is the operation's element and its first child is the result. The steps of
    // `caminho` start from there, so an empty path lists the result's own children.
    xml::No no = doc.Raiz().Elementos().at(0);
    for (const std::string& passo : caminho) {
        xml::No proximo;
        for (const xml::No& f : no.Elementos())
            if (f.NomeLocal() == passo) {
                // The first child of that name is taken. A path through a list therefore enters
                // its first item: {"Reboques", "Veiculo"} leads to the first trailer only.
                proximo = f;
                break;
            }
        // A missing step is returned as text instead of thrown, so the failed comparison names the
        // step that was not found.
        if (!proximo) return {"sem " + passo};
        no = proximo;
    }
    std::vector<std::string> filhos;
    for (const xml::No& f : no.Elementos()) {
        std::string s = std::string(f.NomeLocal()) + "@" + chaves[f.EspacoNomes()];
        // Nil is tested before emptiness, since a nil element has no children either. That gives
        // three forms for a list: "=nil" when nil, "=" when present and empty, and the bare name
        // when it has items.
        if (f.Nulo()) s += "=nil";
        else if (f.Elementos().empty()) s += "=" + f.Texto();
        filhos.push_back(s);
    }
    return filhos;
}

// Solta hands the object over to the caller, so it outlives the local view that filled it. The
// other builders here end in the same way.
std::unique_ptr<Objeto> Reboque(const std::string& placa) {
    cargas::Veiculo4 v;
    v.Placa(placa);
    return v.Solta();
}

// The code is set even when it is 0, as for a place abroad; a value that was set is written,
// whatever it is.
std::unique_ptr<Objeto> Cidade(const std::string& nome, std::int32_t ibge) {
    cargas::Localidade2 c;
    c.Descricao(nome);
    c.IBGE(ibge);
    return c.Solta();
}

// A vehicle model as the window fills it from the vehicle row.
std::unique_ptr<Objeto> Modelo(const std::string& codigo, const std::string& descricao,
                               cargas::TipoModeloVeicularCarga tipo) {
    cargas::ModeloVeicular2 m;
    m.CodigoIntegracao(codigo);
    m.Descricao(descricao);
    m.TipoModeloVeicular(tipo);
    return m.Solta();
}

// An object as a test builds it, and the children its element at `caminho` has on the wire.
struct CasoNoFio {
    const char* oQue;
    // A function and not an object, because writing takes the object over: each case builds its
    // own at the moment it is checked.
    std::function<std::unique_ptr<Objeto>()> monta;
    std::vector<std::string> caminho;
    std::vector<std::string> filhos;
};

// One wrong case does not stop the rest. The whole text is printed with the failure, since the
// list of children alone does not show where an element ended up.
void ConfereNoFio(const Registro& r, const std::vector<CasoNoFio>& casos) {
    for (const CasoNoFio& c : casos) {
        const std::string texto = Escreve(r, c.monta());
        EXPECT_EQ(Filhos(r, texto, c.caminho), c.filhos) << c.oQue << "\n" << texto;
    }
}

TEST(ContratosCarga, OrdemEEspacosDeNomesNoFio) {
    const Registro& r = cargas::Registro();
    const std::vector<CasoNoFio> casos{
        {"RNTC antes de Reboques e de Renavam, seja qual for a ordem em que se definem",
         [] {
             // The setters run in another order than the wire's on purpose. Compared by bytes the
             // names go RNTC, Reboques, Renavam: the capital N comes before the small e, and then
             // b before n.
             cargas::Veiculo4 v;
             v.Renavam("00987654321");
             std::vector<Valor> reboques;
             reboques.push_back(DeObjeto(Reboque("QAB2C34")));
             v.Reboques(std::move(reboques));
             v.RNTC("12345678");
             return v.Solta();
         },
         {},
         {"RNTC@Embarcador.Frota=12345678", "Reboques@Embarcador.Frota", "Renavam@Embarcador.Frota=00987654321"}},
        {"o reboque como item Veiculo no espaço do arranjo",
         [] {
             cargas::Veiculo4 v;
             std::vector<Valor> reboques;
             // Only the names and the namespace of the items are compared here; with children of
             // their own they carry no "=" and their contents do not show.
             reboques.push_back(DeObjeto(Reboque("QAB2C34")));
             reboques.push_back(DeObjeto(Reboque("QAB2C35")));
             v.Reboques(std::move(reboques));
             return v.Solta();
         },
         {"Reboques"},
         {"Veiculo@Embarcador.Frota", "Veiculo@Embarcador.Frota"}},
        {"um cavalo sem reboques leva Reboques presente e vazio",
         [] {
             cargas::Veiculo4 v;
             v.Placa("ABC1D23");
             // Calling the setter with an empty list makes the member present. Without this call
             // the optional element would be missing from the wire altogether.
             v.Reboques({});
             return v.Solta();
         },
         {},
         {"Placa@Embarcador.Frota=ABC1D23", "Reboques@Embarcador.Frota="}},
        {"a pessoa no seu espaço de nomes",
         [] {
             cargas::Endereco2 e;
             e.Bairro("Vila Industrial");
             e.Cidade(Cidade("Campo Grande", 5002704));
             cargas::Pessoa2 p;
             p.RazaoSocial("Frigorífico Boa Carne Ltda");
             p.Endereco(e.Solta());
             p.CPFCNPJ("12345678000195");
             return p.Solta();
         },
         {},
         {"CPFCNPJ@Embarcador.Pessoas=12345678000195", "Endereco@Embarcador.Pessoas",
          "RazaoSocial@Embarcador.Pessoas=Frigorífico Boa Carne Ltda"}},
        {"o endereço da pessoa no do endereço",
         [] {
             cargas::Endereco2 e;
             e.Cidade(Cidade("Campo Grande", 5002704));
             e.Bairro("Vila Industrial");
             cargas::Pessoa2 p;
             p.Endereco(e.Solta());
             return p.Solta();
         },
         {"Endereco"},
         {"Bairro@Embarcador.Localidade=Vila Industrial", "Cidade@Embarcador.Localidade"}},
        {"a cidade do endereço no da localidade, com IBGE 0 escrito",
         [] {
             cargas::Endereco2 e;
             // A city's fields come under ObjetosDeValor, not under the namespace of the address
             // that holds it: the namespace follows the class that declares the member, and so
             // changes at each level.
             e.Cidade(Cidade("Exterior", 0));
             cargas::Pessoa2 p;
             p.Endereco(e.Solta());
             return p.Solta();
         },
         {"Endereco", "Cidade"},
         {"Descricao@ObjetosDeValor=Exterior", "IBGE@ObjetosDeValor=0"}},
        {"o texto vazio, o 0 e o falso definidos são escritos",
         [] {
             cargas::Empresa3 t;
             // The three values equal what an unset member reads as. Written all the same, they
             // show that the writer goes by presence and not by value.
             t.LiberacaoParaPagamentoAutomatico(false);
             t.RNTRC("");
             t.Atividade(0);
             return t.Solta();
         },
         {},
         {"Atividade@Embarcador.Pessoas=0", "LiberacaoParaPagamentoAutomatico@Embarcador.Pessoas=false",
          "RNTRC@Embarcador.Pessoas="}},
        {"Protocolos4 com os seus dois protocolos, na ordem",
         [] {
             cargas::Protocolos4 p;
             // Set in the opposite order to the wire's: protocoloIntegracaoCarga goes first
             // because C comes before P.
             p.protocoloIntegracaoPedido(88211);
             p.protocoloIntegracaoCarga(40417);
             return p.Solta();
         },
         {},
         {"protocoloIntegracaoCarga@WebService.Carga=40417", "protocoloIntegracaoPedido@WebService.Carga=88211"}},
        {"Protocolos4 da consulta da situação: só o protocolo da carga",
         [] {
             cargas::Protocolos4 p;
             p.protocoloIntegracaoCarga(40417);
             return p.Solta();
         },
         {},
         {"protocoloIntegracaoCarga@WebService.Carga=40417"}},
        {"os CNPJs do tipo de carga como itens string no espaço Arrays",
         [] {
             cargas::TipoCargaEmbarcador2 t;
             t.Descricao("CONGELADO");
             std::vector<Valor> cnpjs;
             // Plain strings have no class of the unit, so their items take the type's name and
             // the common Arrays namespace instead of the cargo type's.
             cnpjs.push_back(Texto("12345678000195"));
             cnpjs.push_back(Texto("98765432000110"));
             t.CNPJsDoTipoCargaNoEmbarcador(std::move(cnpjs));
             t.CodigoIntegracao("2");
             return t.Solta();
         },
         {"CNPJsDoTipoCargaNoEmbarcador"},
         {"string@Arrays=12345678000195", "string@Arrays=98765432000110"}},
        {"a filial só com o código de integração",
         [] {
             cargas::Filial4 f;
             f.CodigoIntegracao("0001");
             return f.Solta();
         },
         {},
         {"CodigoIntegracao@Embarcador.Filial=0001"}},
        {"um CT-e só com a chave: inteiros, booleano e enumerações ficam de fora",
         [] {
             // An unset integer, boolean or enumeration still has a value when it is read, so
             // writing by value would send elements nobody filled in. Only the key was set and
             // only the key may appear.
             auto c = Objeto::Novo(cargas::Registro(), "CTe3");
             c->DefineTexto("Chave", "50261212345678000195570010000012341000012345");
             return c;
         },
         {},
         {"Chave@Embarcador.CTe=50261212345678000195570010000012341000012345"}},
        {"os documentos da carga só com o protocolo",
         [] {
             auto d = Objeto::Novo(cargas::Registro(), "CargaDocumentos2");
             d->DefineInteiro("ProtocoloCarga", 40417);
             return d;
         },
         {},
         {"ProtocoloCarga@WebService.Carga=40417"}},
        {"uma rota de frete sem nada definido não tem filhos",
         [] { return Objeto::Novo(cargas::Registro(), "FreteRota2"); }, {}, {}},
        {"a rota de frete fecha com os nomes de letra pequena",
         [] {
             auto f = Objeto::Novo(cargas::Registro(), "FreteRota2");
             f->DefineEnum("situacao", "FreteValido");
             f->DefineDecimalTexto("ValorPedagio", "37.80");
             // DefineNulo makes the member present with no value, which is written as a nil
             // element; a member never defined is not written at all.
             f->DefineNulo("tabelas");
             f->DefineTexto("Codigo", "R1");
             return f;
         },
         {},
         {"Codigo@Embarcador.Frete=R1", "ValorPedagio@Embarcador.Frete=37.80", "situacao@Embarcador.Frete=FreteValido",
          "tabelas@Embarcador.Frete=nil"}},
        {"o motorista da carga só com o CPF",
         [] {
             cargas::Motorista6 m;
             m.CPF("52998224725");
             return m.Solta();
         },
         {},
         {"CPF@Embarcador.Carga=52998224725"}},
        {"tipoMotorista, de letra pequena, fecha o motorista",
         [] {
             cargas::Motorista6 m;
             // tipoMotorista is set first and written last, because its small initial sorts after
             // the capitals of CPF and Nome.
             m.tipoMotorista(cargas::TipoMotorista::Terceiro);
             m.Nome("José Aparecido");
             m.CPF("52998224725");
             return m.Solta();
         },
         {},
         {"CPF@Embarcador.Carga=52998224725", "Nome@Embarcador.Carga=José Aparecido",
          "tipoMotorista@Embarcador.Carga=Terceiro"}},
        {"o produto como a janela o manda: os decimais como número (48,750 é 48.75), os lotes presentes e vazios",
         [] {
             cargas::Produto3 p;
             // A decimal given through DigitosDecimais is written as a number: "48.750" becomes
             // 48.75 and "0" stays 0. The freight route above uses DefineDecimalTexto instead, and
             // its "37.80" keeps the zero.
             p.ValorUnitario(DigitosDecimais("42.53"));
             p.UnidadeMedida("KG");
             p.Quantidade(DigitosDecimais("48.750"));
             p.ProdutoLotes({});
             p.PesoUnitario(DigitosDecimais("49.175"));
             p.PesoLiquidoUnitario(DigitosDecimais("48.750"));
             p.MetroCubito(DigitosDecimais("0"));
             p.Largura(DigitosDecimais("0"));
             p.DescricaoProduto("CONTRAFILÉ BOVINO");
             p.DescricaoGrupoProduto("BOVINOS");
             p.CodigoProduto("1001");
             p.CodigoGrupoProduto("12");
             p.Altura(DigitosDecimais("0"));
             return p.Solta();
         },
         {},
         {"Altura@Embarcador.Pedido=0", "CodigoGrupoProduto@Embarcador.Pedido=12",
          "CodigoProduto@Embarcador.Pedido=1001", "DescricaoGrupoProduto@Embarcador.Pedido=BOVINOS",
          "DescricaoProduto@Embarcador.Pedido=CONTRAFILÉ BOVINO",
          "Largura@Embarcador.Pedido=0", "MetroCubito@Embarcador.Pedido=0",
          "PesoLiquidoUnitario@Embarcador.Pedido=48.75", "PesoUnitario@Embarcador.Pedido=49.175",
          "ProdutoLotes@Embarcador.Pedido=", "Quantidade@Embarcador.Pedido=48.75",
          "UnidadeMedida@Embarcador.Pedido=KG", "ValorUnitario@Embarcador.Pedido=42.53"}},
        {"o tipo de operação com código e descrição",
         [] {
             cargas::TipoOperacao2 t;
             t.Descricao("Venda de mercadoria");
             t.CodigoIntegracao("VENDA");
             return t.Solta();
         },
         {},
         {"CodigoIntegracao@Embarcador.Carga=VENDA", "Descricao@Embarcador.Carga=Venda de mercadoria"}},
        {"o anexo do veículo como item Anexo no espaço da carga",
         [] {
             cargas::Anexo2 a;
             a.Nome("CRLV 2026");
             a.Extensao("pdf");
             std::vector<Valor> anexos;
             // The attachment changes namespace on the way down: Veiculo4 belongs to
             // Embarcador.Frota, while the fields of Anexo2 are in Embarcador.Carga.
             anexos.push_back(DeObjeto(a.Solta()));
             cargas::Veiculo4 v;
             v.Anexos(std::move(anexos));
             return v.Solta();
         },
         {"Anexos", "Anexo"},
         {"Extensao@Embarcador.Carga=pdf", "Nome@Embarcador.Carga=CRLV 2026"}},
        {"o modelo veicular do veículo no espaço da carga",
         [] {
             cargas::Veiculo4 v;
             v.Placa("QAB2C34");
             // The model is moved into the vehicle as a child object, and its type is written by
             // the enumeration's name, not its number.
             v.ModeloVeicular(
                 Modelo("CARRETA-3E", "Carreta graneleira 3 eixos", cargas::TipoModeloVeicularCarga::Reboque));
             return v.Solta();
         },
         {"ModeloVeicular"},
         {"CodigoIntegracao@Embarcador.Carga=CARRETA-3E", "Descricao@Embarcador.Carga=Carreta graneleira 3 eixos",
          "TipoModeloVeicular@Embarcador.Carga=Reboque"}},
    };
    ConfereNoFio(r, casos);
}

// What the window reads: the two protocols of AdicionarCarga's answer, and where a load's
// cancellation stands, with what the answer left out at a fresh object's value.
TEST(ContratosCarga, ProtocolosECancelamentoLidosDaResposta) {
    const Registro& r = cargas::Registro();
    // The answers below are written by hand, but their namespaces come from the registry, so they
    // follow the tables if an address changes. The envelope's elements use `ziz` and its contents
    // use `ws`.
    const std::string ws = r.Espaco("WebService.Carga"), ziz = r.Espaco("ZIZ.WebService");
    // This answer holds both kinds of nothing: Destinatario is sent as nil, while Remetente, like
    // the envelope's Mensagem, is not sent at all.
    const std::string adicionar =
        "<AdicionarCargaResponse xmlns=\"http://tempuri.org/\"><AdicionarCargaResult xmlns:a=\"" + ziz +
        "\" xmlns:b=\"" + ws +
        "\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><b:Destinatario i:nil=\"true\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"/><b:protocoloIntegracaoCarga>40417"
        "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>88211</b:protocoloIntegracaoPedido></a:Objeto>"
        "<a:Status>true</a:Status></AdicionarCargaResult></AdicionarCargaResponse>";
    const auto doc = xml::Documento::Le(adicionar);
    cargas::RetornoOfProtocolosVQbIXuKl2 envelope(LeResultado(r, *r.AchaOperacao("AdicionarCarga"), doc.Raiz()));
    ASSERT_NE(envelope.Objeto(), nullptr);
    const cargas::Protocolos4 protocolos(*envelope.Objeto());
    EXPECT_EQ(protocolos.protocoloIntegracaoCarga(), 40417);
    EXPECT_EQ(protocolos.protocoloIntegracaoPedido(), 88211);
    // A nil element and a missing one both give a null object; only _Specified tells them apart,
    // true for the nil Destinatario and false for Remetente.
    EXPECT_TRUE(protocolos.Destinatario_Specified());
    EXPECT_EQ(protocolos.Destinatario(), nullptr);
    EXPECT_FALSE(protocolos.Remetente_Specified());

    const std::string consultar =
        "<ConsultarDetalhesCancelamentoDaCargaResponse xmlns=\"http://tempuri.org/\">"
        "<ConsultarDetalhesCancelamentoDaCargaResult xmlns:a=\"" + ziz + "\" xmlns:b=\"" + ws +
        "\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><b:DataCancelamento>19/12/2026 09:41:07"
        "</b:DataCancelamento><b:MotivoCancelamento>Carga refeita</b:MotivoCancelamento><b:UsuarioERP>joao.silva"
        "</b:UsuarioERP></a:Objeto></ConsultarDetalhesCancelamentoDaCargaResult>"
        "</ConsultarDetalhesCancelamentoDaCargaResponse>";
    const auto doc2 = xml::Documento::Le(consultar);
    auto lido = LeResultado(r, *r.AchaOperacao("ConsultarDetalhesCancelamentoDaCarga"), doc2.Raiz());
    ASSERT_NE(lido, nullptr);
    const Objeto* cancelamento = lido->Filho("Objeto");
    ASSERT_NE(cancelamento, nullptr);
    EXPECT_EQ(cancelamento->Texto("DataCancelamento"), "19/12/2026 09:41:07");
    EXPECT_EQ(cancelamento->Texto("UsuarioERP"), "joao.silva");
    // A text the answer left out reads as empty and does not throw.
    EXPECT_EQ(cancelamento->Texto("MotivoRejeicaoCancelamento"), "");
    // The answer says nothing about the situation, yet it reads as "Cancelada", the value of a
    // fresh object. Code that decides whether a load was cancelled has to ask Presente first, or
    // silence will look like a finished cancellation.
    EXPECT_EQ(cancelamento->Enum("SituacaoCancelamento"), "Cancelada");
    EXPECT_FALSE(cancelamento->Presente("SituacaoCancelamento"));
}

// ---- Who frees what ----------------------------------------------------------------------

std::unique_ptr<Objeto> ModeloComMarca(const std::string& descricao) {
    // Builds a new make for every model. A child has one owner, so two trailers can never share a
    // model or a make, even where the texts are the same.
    auto marca = Objeto::Novo(cargas::Registro(), "Marca2");
    marca->DefineTexto("Descricao", "Randon");
    auto modelo = Objeto::Novo(cargas::Registro(), "Modelo2");
    modelo->DefineTexto("Descricao", descricao);
    modelo->DefineObjeto("Marca", std::move(marca));
    return modelo;
}

// A request's root frees its whole tree once: the vehicle, each trailer with its own model
// and make, and what a setter replaced (the sanitizer tree sees a leak or a second free).
// Setting Endereco twice frees the first address: the value replaced has no other owner.
TEST(ContratosCarga, RaizLiberaOVeiculoEOsDoisReboquesUmaVezEOEnderecoTrocado) {
    cargas::Veiculo4 cavalo;
    cavalo.Placa("ABC1D23");
    cavalo.Modelo(ModeloComMarca("FH 540"));
    std::vector<Valor> reboques;
    for (const char* placa : {"QAB2C34", "QAB2C35"}) {
        cargas::Veiculo4 reboque;
        reboque.Placa(placa);
        reboque.TipoVeiculo(cargas::TipoVeiculo::Reboque);
        reboque.Modelo(ModeloComMarca(std::string("Graneleiro ") + placa));
        // The finished trailer moves from its view into the list, which owns it from here on; the
        // view goes out of scope at the end of each turn.
        reboques.push_back(DeObjeto(reboque.Solta()));
    }
    cavalo.Reboques(std::move(reboques));
    ASSERT_EQ(cavalo.Reboques().size(), 2u);
    // Plain pointers, kept only to check identity later. They stay good while the tree is handed
    // from owner to owner, since the objects themselves do not move.
    const Objeto* primeiro = cavalo.Reboques()[0].objeto.get();
    const Objeto* segundo = cavalo.Reboques()[1].objeto.get();
    EXPECT_NE(primeiro->Filho("Modelo"), segundo->Filho("Modelo"));
    EXPECT_EQ(primeiro->Filho("Modelo")->Filho("Marca")->Texto("Descricao"), "Randon");

    auto cte = Objeto::Novo(cargas::Registro(), "CTe4");
    // The tractor leaves its view for the CT-e and takes its trailers along.
    cte->DefineObjeto("Veiculo", cavalo.Solta());
    std::vector<Valor> conhecimentos;
    conhecimentos.push_back(DeObjeto(std::move(cte)));
    auto raiz = Objeto::Novo(cargas::Registro(), "CargaDocumentos2");
    raiz->DefineItens("Conhecimentos", std::move(conhecimentos));
    Objeto& veiculo = *raiz->ItensDe("Conhecimentos").at(0).objeto->Filho("Veiculo");
    // The same address as before the moves: the second trailer was passed on inside the tree, not
    // copied.
    EXPECT_EQ(veiculo.ItensDe("Reboques").at(1).objeto.get(), segundo);
    // A new trailer list frees the old one with its trailers and their models.
    std::vector<Valor> um;
    um.push_back(DeObjeto(Reboque("QAB2C36")));
    // From here `primeiro` and `segundo` point to freed objects and must not be used again.
    veiculo.DefineItens("Reboques", std::move(um));
    // Writing takes the root over, so `veiculo`, a reference into the tree, is finished after this
    // as well.
    EXPECT_EQ(Filhos(cargas::Registro(), Escreve(cargas::Registro(), std::move(raiz)),
                     {"Conhecimentos", "CTe", "Veiculo", "Reboques", "Veiculo"}),
              (std::vector<std::string>{"Placa@Embarcador.Frota=QAB2C36"}));

    cargas::Pessoa2 pessoa;
    cargas::Endereco2 antigo, novo;
    antigo.Bairro("Centro");
    antigo.Cidade(Cidade("Dourados", 5003702));
    novo.Bairro("Jardim América");
    // The address is noted before Solta gives the object away, to be recognised inside the person
    // below.
    const Objeto* segundoEndereco = &novo.Bruto();
    pessoa.Endereco(antigo.Solta());
    pessoa.Endereco(novo.Solta());
    // The getter returns the very object that was handed in second: the setter took it over and
    // let go of the first.
    EXPECT_EQ(pessoa.Endereco(), segundoEndereco);
    // Only Bairro is left. The first address also had a Cidade, so finding none shows that the
    // second replaced it whole and was not merged into it.
    EXPECT_EQ(Filhos(cargas::Registro(), Escreve(cargas::Registro(), pessoa.Solta()), {"Endereco"}),
              (std::vector<std::string>{"Bairro@Embarcador.Localidade=Jardim América"}));
}

// ---- The booking, documentation, transport-document and load-situation messages --------

// The booking records write every element every time, in the schema's order, whichever were
// set: an unset string and date-time as empty elements, an int as 0, a nil one where the
// flag allows it. A date-time is required and not nillable, so nil is refused, and a strict
// reader (the service) refuses a booking status without one of its elements.
TEST(ContratosCarga, ReservasEscrevemCadaElementoComoAsBandeirasDizem) {
    const Registro& r = cargas::Registro();
    ConfereNoFio(r, {
        {"um status aéreo novo escreve os seus quatro elementos",
         [] { return Objeto::Novo(cargas::Registro(), "BookingStatusAir2"); },
         {},
         {"StatusCode@WebService.Carga=", "StatusDateTime@WebService.Carga=", "UTCTimeDifference@WebService.Carga=",
          "StatusLocation@WebService.Carga="}},
        {"o status aéreo na ordem do esquema, um nulo onde pode",
         [] {
             auto s = Objeto::Novo(cargas::Registro(), "BookingStatusAir2");
             // Set from last to first. The schema's order is not alphabetical here:
             // UTCTimeDifference stands before StatusLocation, so sorting the names as in the
             // other classes would give a wrong message.
             s->DefineTexto("StatusLocation", "GRU");
             s->DefineDataHora("StatusDateTime", "2026-12-19T08:30:00-03:00");
             s->DefineNulo("StatusCode");
             return s;
         },
         {},
         {"StatusCode@WebService.Carga=nil", "StatusDateTime@WebService.Carga=2026-12-19T08:30:00-03:00",
          "UTCTimeDifference@WebService.Carga=", "StatusLocation@WebService.Carga=GRU"}},
        {"a reserva nova escreve os oito, os inteiros como 0 e os objetos nulos",
         [] { return Objeto::Novo(cargas::Registro(), "Booking2"); },
         {},
         {"ProtocolReferenceIntegration@WebService.Carga=", "ClientReference@WebService.Carga=",
          "Reference@WebService.Carga=", "ModeOfTransport@WebService.Carga=0", "TypeOfTransport@WebService.Carga=0",
          "Status@WebService.Carga=nil", "Portage@WebService.Carga=nil", "Container@WebService.Carga=nil"}},
        {"o frete da reserva novo escreve os dezoito na ordem do esquema",
         [] { return Objeto::Novo(cargas::Registro(), "BookingPortageFreight2"); },
         {},
         {"BookingDate@WebService.Carga=", "BookingNumber@WebService.Carga=0",
          "Despachante@WebService.Carga=", "PortOfLoading@WebService.Carga=", "PortOfLoadingETS@WebService.Carga=",
          "PortOfDischargeETA@WebService.Carga=", "RevisionOfDeparture@WebService.Carga=",
          "Departure@WebService.Carga=", "RevisionArrival@WebService.Carga=", "FinalArrival@WebService.Carga=",
          "GateOutDestination@WebService.Carga=", "ShippingLineSCACCode@WebService.Carga=",
          "OceanBLNo@WebService.Carga=", "VoyageNo@WebService.Carga=", "VesselName@WebService.Carga=",
          "ShipmentMovement@WebService.Carga=0", "CargoDeadline@WebService.Carga=", "DraftDeadline@WebService.Carga="}},
        {"um pedido da carga só com o número leva esse único elemento",
         [] {
             // An order is no booking record, so its elements are optional and the one that was
             // set goes alone.
             auto p = Objeto::Novo(cargas::Registro(), "Pedido7");
             p->DefineTexto("NumeroPedido", "88211");
             return p;
         },
         {},
         {"NumeroPedido@WebService.Carga=88211"}},
        {"uma carga de integração completa nova não escreve nada",
         [] { return Objeto::Novo(cargas::Registro(), "CargaIntegracaoCompleta2"); },
         {},
         {}},
    });

    auto semData = Objeto::Novo(r, "BookingStatusAir2");
    // Defining the nil is accepted; the refusal comes from the writer, which is why only Escreve
    // stands inside EXPECT_THROW.
    semData->DefineNulo("StatusDateTime");
    EXPECT_THROW(Escreve(r, std::move(semData)), EContrato);

    const Classe& air = *r.AchaClasse("BookingStatusAir2");
    const std::string ws = r.Espaco("WebService.Carga");
    // An answer with a gap, %s, at the place of its last element, so that the complete and the
    // incomplete text differ in nothing else.
    const std::string resposta = "<IdaEVoltaResponse xmlns=\"http://tempuri.org/\"><IdaEVoltaResult xmlns:a=\"" + ws +
                                 "\"><a:StatusCode>ARR</a:StatusCode><a:StatusDateTime>2026-12-19T08:30:00-03:00"
                                 "</a:StatusDateTime><a:UTCTimeDifference>-3</a:UTCTimeDifference>%s</IdaEVoltaResult>"
                                 "</IdaEVoltaResponse>";
    auto com = [&](const std::string& local) {
        std::string t = resposta;
        // The two characters of %s are replaced in a copy, which leaves the pattern whole for the
        // next call.
        return t.replace(t.find("%s"), 2, local);
    };
    // Read once complete, so that the refusal below can only come from the missing StatusLocation
    // and not from the hand-written text.
    const auto lido = LeDeVolta(r, air, com("<a:StatusLocation>GRU</a:StatusLocation>"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->Texto("StatusLocation"), "GRU");
    // The date-time is kept as the text that came, with its offset; it is not turned into local
    // time.
    EXPECT_EQ(lido->Texto("StatusDateTime"), "2026-12-19T08:30:00-03:00");
    EXPECT_THROW(LeDeVolta(r, air, com("")), EContrato);
}

// The unit to serve is a parameter because the service may follow other tables than the client:
// one test below serves a newer set.
std::unique_ptr<fake_tms::FakeTms> FakeDaUnidade(const Registro& unidade) {
    auto fake = std::make_unique<fake_tms::FakeTms>();
    fake->Registra(cargas::kArquivoServico, unidade);
    return fake;
}

// The client is built on the ordinary load unit, whatever the fake serves. With `resposta` given,
// the hook writes the text of each answer there, so the string has to outlive the client.
std::unique_ptr<cargas::ICargas> ClienteDoFake(const fake_tms::FakeTms& fake, std::string* resposta = nullptr) {
    net::OpcoesSoapDocumento o;
    o.cabecalhos = {{"Token", "Token", fake.Token()}};
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    o.http.tempoLimiteSegundos = 20;
    if (resposta) o.depoisDeReceber = [resposta](std::string_view, const std::string& texto) { *resposta = texto; };
    return cargas::GetICargas(false, fake.Endereco(cargas::kArquivoServico),
                              std::make_shared<net::ClienteSoapDocumento>(cargas::Registro(), std::move(o)));
}

// The documentation protocol is a long: values past 32 bits, and past the 53 bits a double
// holds exactly, go to the service and come back digit for digit. The protocols of an order
// are ints, and a value past 32 bits is refused there.
TEST(ContratosCarga, ProtocoloDe64BitsAlemDos32BitsExatoNoFio) {
    const Registro& r = cargas::Registro();
    const auto fake = FakeDaUnidade(r);
    const auto cliente = ClienteDoFake(*fake);
    // The first value is 2^32, one past what 32 bits hold. The second is 2^53 + 1, which a double
    // would turn into 9007199254740992. The two limits of the type cover all the digits and the
    // sign.
    for (const std::int64_t protocolo :
         {std::int64_t(4294967296), std::int64_t(9007199254740993), std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(protocolo);
        fake_tms::Resposta documentacao;
        // The protocol is captured by value, because the function runs later, when the service
        // answers the call.
        documentacao.preenche = [protocolo](Objeto& envelope, const Registro& u) {
            auto d = Objeto::Novo(u, "Documentacao2");
            d->DefineInteiro("Protocolo", protocolo);
            d->DefineTexto("DataGeracao", "19/12/2026 11:02:00");
            std::vector<Valor> itens;
            itens.push_back(DeObjeto(std::move(d)));
            envelope.DefineItens("Objeto", std::move(itens));
        };
        // Replaces the answer of the turn before, so the service always returns the protocol now
        // being tested.
        fake->DefineResposta("BuscarDocumentacao", documentacao);
        auto pedido = Objeto::Novo(r, "Protocolos3");
        pedido->DefineInteiro("Protocolo", protocolo);
        const auto resposta = cliente->BuscarDocumentacao(std::move(pedido));

        const auto chamada = fake->Chamadas().back();
        ASSERT_EQ(chamada->recusa, "");
        // The search starts at the colon because the prefix before it is the writer's choice. This
        // checks the digits on the wire; the lines that follow check what the service read and
        // what the client read back.
        EXPECT_NE(chamada->corpo.find(":Protocolo>" + std::to_string(protocolo) + "</"), std::string::npos);
        EXPECT_EQ(chamada->parametros.at(0).objeto->Inteiro("Protocolo"), protocolo);
        ASSERT_NE(resposta, nullptr);
        const auto& itens = resposta->ItensDe("Objeto");
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(itens[0].objeto->Inteiro("Protocolo"), protocolo);
    }
    auto pedido = Objeto::Novo(r, "Pedido7");
    // Refused when it is set, before any message is written. Cut to 32 bits, 4294967296 would
    // become 0 and go out as a different protocol.
    EXPECT_THROW(pedido->DefineInteiro("Protocolo", 4294967296), EContrato);
    // The largest 32-bit value is still accepted, so the limit stands exactly there.
    pedido->DefineInteiro("Protocolo", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pedido->Inteiro("Protocolo"), 2147483647);
}

// A REST vehicle (Veiculo3) whose trailers are vehicles with trailers of their own.
std::unique_ptr<Objeto> VeiculoRest(const std::string& placa, std::vector<std::unique_ptr<Objeto>> reboques = {}) {
    auto v = Objeto::Novo(cargas::Registro(), "Veiculo3");
    v->DefineTexto("Placa", placa);
    // With no trailers the member is left undefined, so a vehicle at the end of the chain has no
    // Reboques element at all instead of an empty one.
    if (!reboques.empty()) {
        std::vector<Valor> itens;
        for (auto& r : reboques) itens.push_back(DeObjeto(std::move(r)));
        v->DefineItens("Reboques", std::move(itens));
    }
    return v;
}

// Objects that can only be moved cannot be listed in braces, since an initializer list copies its
// items. The arguments are moved in one by one, in the order given.
template <class... T>
std::vector<std::unique_ptr<Objeto>> Lista(T... objetos) {
    std::vector<std::unique_ptr<Objeto>> v;
    (v.push_back(std::move(objetos)), ...);
    return v;
}

// The transport document frees its vehicle's whole trailer chain once, and what a setter
// replaced at any depth, once too (the sanitizer tree sees a leak or a second free); the
// chain goes on the wire nested as it was built and comes back equal.
TEST(ContratosCarga, CadeiaDeReboquesDoVeiculo3LiberadaUmaVez) {
    const Registro& r = cargas::Registro();
    auto documento = Objeto::Novo(r, "DocumentoTransporte2");
    // This vehicle and its trailer are there only to be replaced by the one set below, which has
    // to free both.
    documento->DefineObjeto("Veiculo", VeiculoRest("XYZ9A99", Lista(VeiculoRest("XYZ9A98"))));
    // The tractor pulls QAB2C34, which pulls QAB2C35, which pulls QAB2C36; and QAB2C37.
    auto segundo = VeiculoRest("QAB2C35", Lista(VeiculoRest("QAB2C36")));
    // The chain is built from the inside out, since each vehicle is moved into the one that pulls
    // it.
    auto primeiro = VeiculoRest("QAB2C34", Lista(std::move(segundo)));
    documento->DefineObjeto("Veiculo", VeiculoRest("ABC1D23", Lista(std::move(primeiro), VeiculoRest("QAB2C37"))));
    // Goes from the tractor to QAB2C34 and on to QAB2C35. It is a reference into the tree, good
    // only until the document is written.
    Objeto& meio = *documento->Filho("Veiculo")->ItensDe("Reboques").at(0).objeto->ItensDe("Reboques").at(0).objeto;
    EXPECT_EQ(meio.Texto("Placa"), "QAB2C35");
    ASSERT_EQ(meio.ItensDe("Reboques").size(), 1u);
    // QAB2C35's trailer replaced by two, one with a trailer of its own.
    std::vector<Valor> novos;
    novos.push_back(DeObjeto(VeiculoRest("QAB2C38", Lista(VeiculoRest("QAB2C39")))));
    novos.push_back(DeObjeto(VeiculoRest("QAB2C40")));
    // The replacement happens three vehicles deep: the old QAB2C36 goes, and everything above and
    // beside QAB2C35 stays as it was.
    meio.DefineItens("Reboques", std::move(novos));

    // The final shape built afresh, since the document itself is used up by writing: QAB2C35 now
    // pulls QAB2C38, with QAB2C39 behind it, and QAB2C40.
    auto esperado = Objeto::Novo(r, "DocumentoTransporte2");
    auto meioEsperado =
        VeiculoRest("QAB2C35", Lista(VeiculoRest("QAB2C38", Lista(VeiculoRest("QAB2C39"))), VeiculoRest("QAB2C40")));
    esperado->DefineObjeto(
        "Veiculo",
        VeiculoRest("ABC1D23", Lista(VeiculoRest("QAB2C34", Lista(std::move(meioEsperado))), VeiculoRest("QAB2C37"))));
    const std::string texto = Escreve(r, std::move(documento));
    // The path follows the first trailer at each level and ends in QAB2C35's list, which must hold
    // the two new ones.
    EXPECT_EQ(Filhos(r, texto, {"Veiculo", "Reboques", "Veiculo", "Reboques", "Veiculo", "Reboques"}),
              (std::vector<std::string>{"Veiculo@WebService.Rest", "Veiculo@WebService.Rest"}));
    EXPECT_EQ(Filhos(r, texto, {"Veiculo"}),
              (std::vector<std::string>{"Placa@WebService.Rest=ABC1D23", "Reboques@WebService.Rest"}));
    const auto lido = LeDeVolta(r, *r.AchaClasse("DocumentoTransporte2"), texto);
    ASSERT_NE(lido, nullptr);
    // The wire checks above look at two places only; this one compares the tree that was read with
    // the expected one.
    EXPECT_EQ(DiferencaObjeto(*esperado, *lido, "DocumentoTransporte2"), "");
}

// A newer service that added elements to a load's situation (one a record of its own): the
// tables as they are plus those, served by the fake. The window's reader skips what it does
// not know and reads the rest.
TEST(ContratosCarga, SituacaoDaCargaLidaDoFakeComUmElementoQueNaoConhece) {
    // Works on copies of the table texts. The unit's own tables stay as they are, and the client
    // goes on reading by them.
    std::vector<std::string> textos;
    for (const Tabela& t : cargas::Tabelas()) {
        std::string texto(t.texto);
        if (t.nome == "mensagens.tabela") {
            const auto classe = texto.find("classe CargaSituacao2 ");
            const std::string depoisDe = "  membro NumeroCarga string opt nil\n";
            // The search starts at the class, because the same member line may also stand in a
            // class before it.
            const auto onde = texto.find(depoisDe, classe);
            EXPECT_NE(onde, std::string::npos);
            // The new members go between NumeroCarga and ProtocoloCarga, where the order of names
            // puts them: Po, Pre, Pro. Added at the end they would break the order the rest of the
            // class keeps.
            texto.insert(onde + depoisDe.size(),
                         "  membro Posicao Localidade2 opt nil\n  membro PrevisaoChegada string opt nil\n");
        }
        textos.push_back(std::move(texto));
    }
    std::vector<Tabela> tabelas;
    for (std::size_t i = 0; i < textos.size(); ++i) tabelas.push_back({cargas::Tabelas()[i].nome, textos[i]});
    const auto maisNovo = Registro::Carrega("Cargas", tabelas, cargas::Pendentes());
    // Makes sure the change took effect. Without the new member the fake would serve the tables
    // the client already knows, and the test would prove nothing.
    ASSERT_GE(maisNovo->AchaClasse("CargaSituacao2")->Indice("Posicao"), 0);

    const auto fake = FakeDaUnidade(*maisNovo);
    fake_tms::Resposta situacoes;
    situacoes.preenche = [](Objeto& envelope, const Registro& u) {
        // Here `u` is the newer unit, the only one in which CargaSituacao2 has a Posicao to set.
        auto posicao = Objeto::Novo(u, "Localidade2");
        posicao->DefineTexto("Descricao", "Campo Grande");
        posicao->DefineInteiro("IBGE", 5002704);
        auto emTransporte = Objeto::Novo(u, "CargaSituacao2");
        emTransporte->DefineTexto("Mensagem", "Carga em trânsito");
        emTransporte->DefineTexto("NumeroCarga", "R-5120");
        emTransporte->DefineObjeto("Posicao", std::move(posicao));
        emTransporte->DefineTexto("PrevisaoChegada", "20/12/2026 06:00");
        emTransporte->DefineInteiro("ProtocoloCarga", 40417);
        emTransporte->DefineEnum("SituacaoCarga", "EmTransporte");
        auto aguardando = Objeto::Novo(u, "CargaSituacao2");
        // The second load has only its protocol and its situation, to check further down how a
        // missing member reads beside a full one.
        aguardando->DefineInteiro("ProtocoloCarga", 40418);
        aguardando->DefineEnum("SituacaoCarga", "AgNFe");
        std::vector<Valor> itens;
        itens.push_back(DeObjeto(std::move(emTransporte)));
        itens.push_back(DeObjeto(std::move(aguardando)));
        envelope.DefineItens("Objeto", std::move(itens));
    };
    fake->DefineResposta("BuscarSituacaoCarga", situacoes);

    std::string resposta;
    const auto cliente = ClienteDoFake(*fake, &resposta);
    cargas::Protocolos4 protocolo;
    protocolo.protocoloIntegracaoCarga(40417);
    cargas::RetornoOfArrayOfCargaSituacaoVQbIXuKl2 envelope(cliente->BuscarSituacaoCarga(protocolo.Solta()));
    EXPECT_EQ(fake->Chamadas().back()->recusa, "");
    // Shows that the unknown elements really travelled. The "><" after Posicao means a child
    // element follows at once, so it came with its contents.
    EXPECT_NE(resposta.find(":Posicao><"), std::string::npos) << resposta;
    EXPECT_NE(resposta.find(":PrevisaoChegada>"), std::string::npos);
    EXPECT_EQ(envelope.CodigoMensagem(), 200);
    ASSERT_EQ(envelope.Objeto().size(), 2u);
    const cargas::CargaSituacao2 primeira(*envelope.Objeto()[0].objeto);
    EXPECT_EQ(primeira.Mensagem(), "Carga em trânsito");
    // NumeroCarga stands just before the unknown elements and ProtocoloCarga just after them.
    // Reading both rightly shows that the reader skips the two, one with children of its own, and
    // goes on at the right place.
    EXPECT_EQ(primeira.NumeroCarga(), "R-5120");
    EXPECT_EQ(primeira.ProtocoloCarga(), 40417);
    EXPECT_EQ(primeira.SituacaoCarga(), cargas::SituacaoCarga::EmTransporte);
    EXPECT_EQ(primeira.SituacaoCargaNome(), "EmTransporte");
    const cargas::CargaSituacao2 segunda(*envelope.Objeto()[1].objeto);
    EXPECT_EQ(segunda.SituacaoCarga(), cargas::SituacaoCarga::AgNFe);
    EXPECT_EQ(segunda.ProtocoloCarga(), 40418);
    // Mensagem was not sent for this load, so it is not specified; NumeroCarga, missing too, reads
    // as an empty text.
    EXPECT_FALSE(segunda.Mensagem_Specified());
    EXPECT_EQ(segunda.NumeroCarga(), "");
}

// ---- The window's vehicle and parties on the wire -----------------------------------------

std::unique_ptr<Objeto> Endereco(const std::string& logradouro, const std::string& numero, const std::string& bairro,
                                 const std::string& cep, const std::string& ie, std::unique_ptr<Objeto> cidade) {
    cargas::Endereco2 e;
    e.Cidade(std::move(cidade));
    e.Bairro(bairro);
    e.CEP(cep);
    e.InscricaoEstadual(ie);
    e.Logradouro(logradouro);
    e.Numero(numero);
    return e.Solta();
}

// A vehicle row as the window turns it into a Veiculo4, with its vehicle model.
std::unique_ptr<Objeto> Veiculo(const std::string& placa, cargas::TipoVeiculo tipo, std::int32_t capacidade,
                                const std::string& renavam, std::unique_ptr<Objeto> modelo) {
    cargas::Veiculo4 v;
    v.ModeloVeicular(std::move(modelo));
    v.Ativo(true);
    v.TipoVeiculo(tipo);
    // The body types, the ownership, the RNTC and the state are the same for the tractor and the
    // trailers; only what comes in as a parameter differs between them.
    v.TipoRodado(cargas::TipoRodado::CavaloMecanico);
    v.TipoCarroceria(cargas::TipoCarroceria::Sider);
    v.TipoPropriedadeVeiculo(cargas::TipoPropriedadeVeiculo::Terceiros);
    v.Placa(placa);
    v.Renavam(renavam);
    v.RNTC("45871236");
    v.CapacidadeKG(capacidade);
    v.UF("MS");
    return v.Solta();
}

// The sender, the recipient and the carrier as the window fills them from the company, the
// NF-e and the load list's carrier; the tractor with its two trailers.
std::vector<Valor> DocumentosDaCarga() {
    // Builds the whole parameter list of one request. The objects are used up by whoever writes or
    // sends them, so a test that needs the request twice calls this twice.
    cargas::Pessoa2 remetente;
    remetente.Endereco(Endereco("Rodovia BR-163, km 12", "S/N", "Distrito Industrial", "79108000", "283456789",
                                Cidade("Campo Grande", 5002704)));
    remetente.AtualizarEnderecoPessoa(true);
    remetente.CPFCNPJ("12345678000195");
    remetente.CodigoAtividade(2);
    // The sender's card number is the text "0" and the recipient's an empty one. Both are set, so
    // both are written, the second as an empty element.
    remetente.NumeroCartaoCIOT("0");
    remetente.RGIE("283456789");
    remetente.RazaoSocial("Frigorífico Boa Carne Ltda");
    remetente.NomeFantasia("Boa Carne");
    remetente.TipoPessoa(cargas::TipoPessoa::Juridica);

    cargas::Pessoa2 destinatario;
    destinatario.Endereco(Endereco("Avenida do Estado", "1500", "Cambuci", "01516100", "ISENTO",
                                   Cidade("São Paulo", 3550308)));
    destinatario.CPFCNPJ("98765432000110");
    destinatario.CodigoAtividade(1);
    destinatario.NumeroCartaoCIOT("");
    destinatario.RGIE("ISENTO");
    // The ampersand has to reach the wire escaped and come back as it was.
    destinatario.RazaoSocial("Açougue São Jorge & Filhos");
    destinatario.TipoPessoa(cargas::TipoPessoa::Juridica);
    destinatario.ClienteExterior(false);

    cargas::Empresa3 transportadora;
    transportadora.Endereco(Endereco("Rua dos Caminhoneiros", "88", "Jardim Panamá", "79113000", "284000111",
                                     Cidade("Campo Grande", 5002704)));
    transportadora.CNPJ("11222333000181");
    transportadora.LiberacaoParaPagamentoAutomatico(false);
    transportadora.NomeFantasia("Rápido Pantanal");
    transportadora.RNTRC("45871236");
    transportadora.RazaoSocial("Transportes Rápido Pantanal Ltda");

    // The tractor carries the last trailer's model: the window copies each trailer's over it.
    using cargas::TipoModeloVeicularCarga;
    // The view takes over the finished tractor so that the trailers can be added to it afterwards.
    cargas::Veiculo4 cavalo(
        Veiculo("ABC1D23", cargas::TipoVeiculo::Tracao, 0, "00987654321",
                Modelo("CARRETA-3E", "Carreta graneleira 3 eixos", TipoModeloVeicularCarga::Reboque)));
    std::vector<Valor> reboques;
    reboques.push_back(
        DeObjeto(Veiculo("QAB2C34", cargas::TipoVeiculo::Reboque, 30000, "01122334455",
                         Modelo("CARRETA-2E", "Carreta graneleira 2 eixos", TipoModeloVeicularCarga::Reboque))));
    reboques.push_back(
        DeObjeto(Veiculo("QAB2C35", cargas::TipoVeiculo::Reboque, 27500, "01122334466",
                         Modelo("CARRETA-3E", "Carreta graneleira 3 eixos", TipoModeloVeicularCarga::Reboque))));
    cavalo.Reboques(std::move(reboques));

    auto cte = Objeto::Novo(cargas::Registro(), "CTe4");
    // All four parts move into the CT-e, and after these lines the views above hold nothing more
    // to use.
    cte->DefineObjeto("Destinatario", destinatario.Solta());
    cte->DefineObjeto("Remetente", remetente.Solta());
    cte->DefineObjeto("TransportadoraEmitente", transportadora.Solta());
    cte->DefineObjeto("Veiculo", cavalo.Solta());
    std::vector<Valor> conhecimentos;
    conhecimentos.push_back(DeObjeto(std::move(cte)));
    auto documentos = Objeto::Novo(cargas::Registro(), "CargaDocumentos2");
    documentos->DefineItens("Conhecimentos", std::move(conhecimentos));
    documentos->DefineInteiro("ProtocoloCarga", 40417);
    // One entry: EnviarCargaDocumentos is given a single parameter, the load's documents.
    std::vector<Valor> p;
    p.push_back(DeObjeto(std::move(documentos)));
    return p;
}

// The golden file keeps one element a line for reading; the wire has none of those breaks.
std::string Dourado(const std::string& nome) {
    // Opened as binary so that the bytes arrive unchanged on any platform. A file that cannot be
    // opened gives an empty text, and the comparison then fails and prints the envelope that was
    // written.
    std::ifstream f(std::string(KORVA_TEST_SOURCE_DIR) + "/cargas/tests/golden/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string texto = s.str();
    // Removes line feeds only: a carriage return or an indent in the file would stay and make the
    // comparison fail. It also means that no value in the golden file can contain a line break.
    texto.erase(std::remove(texto.begin(), texto.end(), '\n'), texto.end());
    return texto;
}

// Until the load request itself lands with the window, the vehicle with its models and the
// parties travel here in the one request declared so far that holds them all: a CT-e of
// the load's documents.
TEST(ContratosCarga, EnvelopeDoVeiculoEDasPessoasComoAJanelaPreenche) {
    const Registro& r = cargas::Registro();
    const Operacao& op = *r.AchaOperacao("EnviarCargaDocumentos");
    fake_tms::FakeTms fake;
    fake.Registra(cargas::kArquivoServico, r);
    const std::vector<net::CabecalhoSoap> cabecalhos{{"Token", "Token", fake.Token()}};
    // Made without the service, with the last argument asking for the token to be masked: the
    // golden file holds ****** in its place and so fits any token the fake uses.
    const std::string envelope =
        net::EnvelopeDocumento(r, net::VersaoSoap::Soap12, cabecalhos, op, DocumentosDaCarga(), true);
    const std::string dourado = Dourado("envelope-veiculo-pessoas.xml");
    EXPECT_EQ(envelope, dourado) << "escrito:\n" << envelope;

    // The service takes it as it is, checked member by member against the registry.
    net::OpcoesSoapDocumento o;
    o.cabecalhos = cabecalhos;
    o.http.arquivoAutoridades = fake.ArquivoCertificado();
    o.http.tempoLimiteSegundos = 20;
    auto cliente = cargas::GetICargas(false, fake.Endereco(cargas::kArquivoServico),
                                      std::make_shared<net::ClienteSoapDocumento>(r, std::move(o)));
    // A second set of documents, since the first was used up by the envelope above.
    auto parametros = DocumentosDaCarga();
    // The one object is moved out of the list and handed to the typed method, which takes it over.
    const auto resposta = cliente->EnviarCargaDocumentos(std::move(parametros.at(0).objeto));
    ASSERT_NE(resposta, nullptr);
    const auto chamada = fake.Chamadas().back();
    EXPECT_EQ(chamada->recusa, "");
    std::string semToken = chamada->corpo;
    const auto token = semToken.find(fake.Token());
    // The token has to be found before it can be replaced; replacing at npos would throw.
    ASSERT_NE(token, std::string::npos);
    semToken.replace(token, fake.Token().size(), "******");
    // What the client really sent is the golden text too, so the envelope built directly and the
    // one on the wire agree byte for byte, but for the token.
    EXPECT_EQ(semToken, dourado);
    const Objeto& documentos = *chamada->parametros.at(0).objeto;
    const Objeto& cavalo = *documentos.ItensDe("Conhecimentos").at(0).objeto->Filho("Veiculo");
    // Read from the objects the service made of the request: both trailers arrived, and in the
    // order in which they were added.
    EXPECT_EQ(cavalo.ItensDe("Reboques").size(), 2u);
    EXPECT_EQ(cavalo.ItensDe("Reboques")[1].objeto->Texto("Placa"), "QAB2C35");
}

}  // namespace
