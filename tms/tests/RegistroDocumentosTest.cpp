// The NF-e and MDF-e units' registries as their tables declare them, side by side, and
// apart from the load unit whose class names they share.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "platform/net/SoapDocumento.h"
#include "testing/fake_tms/FakeTms.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"
#include "tms/tests/ClienteFake.h"
#include "tms/tests/IdaEVolta.h"

namespace {

using namespace net::contrato;
using tms::testes::Amostra;

const std::string kServico = "http://tempuri.org/";
// Data contract namespaces are this prefix plus a dotted key. Checks on `chaveEspaco` compare the
// bare key, while checks on `espaco` or Espaco() need the prefix in front.
const std::string kBase = "http://schemas.datacontract.org/2004/07/";

// The expected figures of one unit, written by hand so that a change in its tables shows up here.
// It is filled by position, and the neighbouring counts share one type, so two of them swapped
// would still compile.
struct Unidade {
    // A reference to the unit's own registry, because the tests compare the addresses of its
    // classes, enumerations and arrays; a copy would hold others.
    const Registro& r;
    std::string interface, id, servico;
    // `membrosArranjo` counts class members of array kind, not array types: the NF-e unit has 32
    // such members over 29 arrays, since several members may share one array type.
    std::size_t operacoes, paresDeClasses, arranjos, enumeracoes, membrosArranjo, membros;
    // The integer, Boolean and enumeration members that are nillable as well: the few the
    // service marks so (every text, object and array member is).
    std::size_t simplesNulaveis;
    // Being a set, it folds repeated names: the NF-e unit's 29 arrays yield only 28 item names.
    std::set<std::string> itens;  // every item element the unit's arrays name
};

// The values follow the field order of Unidade. Only the NF-e and MDF-e units have counts here;
// the CT-e unit joins in the round trip and service tests below.
std::vector<Unidade> Unidades() {
    return {
        {tms::nfe::Registro(),
         "INFe",
         "{962A44B6-80C1-3A54-84D7-09A893F36BCC}",
         "NFe",
         34,
         87,
         29,
         50,
         32,
         904,
         25,
         {"Anexo",
          "CanhotoAvulso",
          "Canhoto",
          "CargaPedidoProduto",
          "ComponenteAdicional",
          "Container",
          "DadosBancarios",
          "DadosNotaFiscal",
          "DivisaoCapacidadeModeloVeicular",
          "Equipamento",
          "Filiais",
          "Lote",
          "ModeloVeicular",
          "MotoristaContato",
          "Motorista",
          "NotaFiscal",
          "NotaFiscalChave",
          "Organizacao",
          "ProdutoDivisaoCapacidade",
          "Produto",
          "Protocolos",
          "Schedule",
          "TipoOperacao",
          "TokenNF",
          "Transbordo",
          "Veiculo",
          "Volume",
          "string"}},
        {tms::mdfe::Registro(),
         "IMDFe",
         "{5C66A51F-2581-396D-29FE-2EF0CA825275}",
         "MDFe",
         11,
         47,
         16,
         32,
         21,
         453,
         19,
         {"Anexo", "CIOT", "DadosBancarios", "DivisaoCapacidadeModeloVeicular", "Equipamento", "MDFe", "ModeloVeicular",
          "Motorista", "MotoristaContato", "Schedule", "TerminalPorto", "TipoOperacao", "ValePedagio", "Veiculo", "int",
          "string"}},
    };
}

// Walks each registry once, tallying members as it checks their flags and references, and compares
// the tallies with the table only after both the classes and the arrays have been visited.
TEST(RegistroDocumentos, ContagensInterfaceEItensDeCadaUnidade) {
    for (const Unidade& u : Unidades()) {
        SCOPED_TRACE(u.interface);
        EXPECT_EQ(u.r.Operacoes().size(), u.operacoes);
        // Each line is a pair: the type class and its element class, under one XML name.
        EXPECT_EQ(u.r.Classes().size(), u.paresDeClasses);
        EXPECT_EQ(u.r.Arranjos().size(), u.arranjos);
        EXPECT_EQ(u.r.Enumeracoes().size(), u.enumeracoes);
        // No class reference may stay unresolved. Amostra sends a pending class as nil and a
        // pending item as an empty array, so the round trip below would pass without exercising
        // them.
        EXPECT_TRUE(u.r.Pendentes().empty());
        // Declared inside the loop so that the tallies start from zero for each unit.
        std::size_t membros = 0, deArranjo = 0, simplesNulaveis = 0;
        std::set<std::string> itens;
        for (const Classe& c : u.r.Classes()) {
            EXPECT_NE(c.nome, c.elemento);
            membros += c.membros.size();
            for (const Membro& m : c.membros) {
                // Every member is optional, and each reference lands on this unit's own type.
                EXPECT_TRUE(m.bandeiras & kOpcional) << c.nome << "." << m.nome;
                // Kinds outside this group and the next, such as Long or Double, are neither
                // counted nor checked for the nillable flag.
                const bool simples =
                    m.tipo.tipo == Tipo::Int || m.tipo.tipo == Tipo::Booleano || m.tipo.tipo == Tipo::Enumeracao;
                const bool sempreNulavel =
                    m.tipo.tipo == Tipo::Texto || m.tipo.tipo == Tipo::Objeto || m.tipo.tipo == Tipo::Arranjo;
                if (sempreNulavel) {
                    EXPECT_TRUE(m.bandeiras & kNulavel) << c.nome << "." << m.nome;
                }
                if (m.tipo.tipo == Tipo::Decimal || m.tipo.tipo == Tipo::DataHora) {
                    EXPECT_FALSE(m.bandeiras & kNulavel) << c.nome << "." << m.nome;
                }
                // The && reduces the flag test to true or false, so a nillable member adds exactly
                // 1 whatever bit kNulavel occupies.
                simplesNulaveis += simples && (m.bandeiras & kNulavel);
                // The pointer is compared with a lookup by name because other units have classes
                // of the same name: an equal name alone would not show that the reference stays
                // within this registry.
                if (m.tipo.classe) {
                    EXPECT_EQ(m.tipo.classe, u.r.AchaClasse(m.tipo.nome)) << c.nome << "." << m.nome;
                }
                if (m.tipo.enumeracao) {
                    EXPECT_EQ(m.tipo.enumeracao, u.r.AchaEnumeracao(m.tipo.nome));
                }
                if (m.tipo.arranjo) {
                    EXPECT_EQ(m.tipo.arranjo, u.r.AchaArranjo(m.tipo.nome));
                    ++deArranjo;
                    // The item name is recorded on the member as well as on the array type, so
                    // both sources feed the set and a name differing in either one breaks the
                    // comparison below.
                    itens.insert(m.elementoItem);
                }
            }
        }
        // Arrays are visited on their own too, which covers those that no class member uses. Items
        // such as "string" or "int" have no class to look up, hence the guard.
        for (const Arranjo& a : u.r.Arranjos()) {
            itens.insert(a.elementoItem);
            if (a.item.classe) {
                EXPECT_EQ(a.item.classe, u.r.AchaClasse(a.item.nome));
            }
        }
        EXPECT_EQ(deArranjo, u.membrosArranjo);
        EXPECT_EQ(simplesNulaveis, u.simplesNulaveis);
        EXPECT_EQ(membros, u.membros);
        // Set equality fails on a missing name and on an unexpected one alike.
        EXPECT_EQ(itens, u.itens);
        const Interface& i = u.r.Servico();
        EXPECT_EQ(i.nome, u.interface);
        EXPECT_EQ(i.id, u.id);
        EXPECT_EQ(i.espaco, kServico);
        EXPECT_TRUE(i.documento);
        EXPECT_EQ(i.codificacao, "utf-8");
        EXPECT_EQ(i.servico, u.servico);
        EXPECT_EQ(i.porta, "BasicHttpBinding_" + u.interface);
        for (const Operacao& op : u.r.Operacoes()) {
            EXPECT_EQ(op.acao, kServico + u.interface + "/" + op.nome);
            // The lookup by action must return this very object, so two operations registered
            // under one action would fail here.
            EXPECT_EQ(u.r.OperacaoDaAcao(op.acao), &op);
            EXPECT_EQ(op.elementoResultado, op.nome + "Result");
            // Equality rather than a bit test: a further flag on the result would fail as well.
            EXPECT_EQ(op.bandeirasResultado, unsigned(kOpcional | kNulavel));
            // Guards the dereferences that follow. As an ASSERT it leaves the whole test, so the
            // remaining operations and units go unchecked after a failure.
            ASSERT_NE(op.resultado.classe, nullptr) << op.nome;
            EXPECT_EQ(op.resultado.classe->chaveEspaco, "ZIZ.WebService");
            EXPECT_EQ(op.resultado.classe, u.r.AchaClasse(op.resultado.nome));
            for (const Parametro& p : op.parametros) {
                // A byte stream goes as base64 in the message namespace, never nil.
                if (p.tipo.tipo == Tipo::Bytes) {
                    EXPECT_EQ(u.r.Espaco(p.chaveEspaco), "http://schemas.microsoft.com/Message");
                    EXPECT_EQ(p.bandeiras, 0u);
                }
                // Flags of zero mean neither optional nor nillable: these parameters need a value
                // in the call.
                if (p.tipo.tipo == Tipo::Int || p.tipo.tipo == Tipo::Decimal) {
                    EXPECT_EQ(p.bandeiras, 0u);
                }
                // Unlike class members, which are optional as well, these parameters carry
                // kNulavel alone: the element is required but may be nil.
                if (p.tipo.tipo == Tipo::Texto || p.tipo.tipo == Tipo::Objeto || p.tipo.tipo == Tipo::Arranjo) {
                    EXPECT_EQ(p.bandeiras, unsigned(kNulavel)) << op.nome << "." << p.nome;
                }
            }
        }
    }
}

// The operations the window calls, their parameters as the service names and registers them.
TEST(RegistroDocumentos, AsOperacoesQueAJanelaChama) {
    const Registro& nfe = tms::nfe::Registro();
    const Operacao& envia = *nfe.AchaOperacao("EnviarArquivoXMLNFe");
    // The size is asserted before the parameters are indexed, since operator[] on a vector does no
    // range check.
    ASSERT_EQ(envia.parametros.size(), 1u);
    EXPECT_EQ(envia.parametros[0].nome, "arquivo");
    EXPECT_EQ(envia.parametros[0].tipo.tipo, Tipo::Bytes);
    EXPECT_EQ(envia.resultado.nome, "RetornoOfstring2");
    const Operacao& integra = *nfe.AchaOperacao("IntegrarNotasFiscais");
    ASSERT_EQ(integra.parametros.size(), 2u);
    EXPECT_EQ(integra.parametros[0].tipo.nome, "Protocolos4");
    EXPECT_EQ(nfe.Espaco(integra.parametros[0].chaveEspaco), kBase + "Dominio.ObjetosDeValor.WebService.Carga");
    EXPECT_EQ(integra.parametros[1].nome, "TokensXMLNotasFiscais");
    EXPECT_EQ(integra.parametros[1].elementoItem, "TokenNF");
    EXPECT_EQ(nfe.Espaco(integra.parametros[1].chaveEspaco), kBase + "Dominio.ObjetosDeValor.Embarcador.NFe");
    EXPECT_EQ(integra.resultado.nome, "RetornoOfboolean2");
    // at() throws when the operation has fewer than six parameters, which the test framework
    // reports as a failure instead of reading past the end.
    EXPECT_EQ(nfe.AchaOperacao("EnviarImagemCanhoto")->parametros.at(5).bandeiras, unsigned(kNulavel));
    EXPECT_EQ(nfe.AchaOperacao("EnvioNFeColeta")->parametros.at(2).tipo.tipo, Tipo::Decimal);

    const Registro& mdfe = tms::mdfe::Registro();
    const Operacao& busca = *mdfe.AchaOperacao("BuscarMDFesPorCarga");
    ASSERT_EQ(busca.parametros.size(), 4u);
    // Order matters as much as spelling, because Chamar receives its values by position and not by
    // name.
    const char* nomes[] = {"protocoloIntegracaoCarga", "tipoDocumentoRetorno", "inicio", "limite"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(busca.parametros[i].nome, nomes[i]);
    // An enumeration value travels through the code as an ordinal into this list, so its order is
    // part of the contract: "PDF" at index 1 must agree with TipoDocumentoRetorno::PDF, checked in
    // NomesExatos.
    EXPECT_EQ(busca.parametros[1].tipo.enumeracao->valores,
              (std::vector<std::string>{"Nenhum", "PDF", "XML", "Todos"}));
    EXPECT_EQ(busca.parametros[1].bandeiras, 0u);
    EXPECT_EQ(mdfe.Espaco(busca.parametros[1].chaveEspaco), kBase + "Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    EXPECT_EQ(busca.resultado.nome, "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2");
    const Operacao& situacao = *mdfe.AchaOperacao("AtualizarSituacaoMDFeAquaviario");
    EXPECT_EQ(situacao.parametros.at(3).tipo.tipo, Tipo::DataHora);
    EXPECT_EQ(situacao.parametros.at(3).bandeiras, 0u);
    // This operation's enumeration lives in Dominio.Enumeradores, not in the Embarcador namespace
    // used by tipoDocumentoRetorno above; the two keys are not interchangeable.
    EXPECT_EQ(mdfe.Espaco(situacao.parametros.at(1).chaveEspaco), kBase + "Dominio.Enumeradores");
}

// XML names shared across namespaces are different types, and the load unit's namesakes
// are other classes with other members.
TEST(RegistroDocumentos, HomonimosEntreEspacosEEntreUnidades) {
    const Registro& nfe = tms::nfe::Registro();
    const Registro& mdfe = tms::mdfe::Registro();
    const Registro& cargas = tms::cargas::Registro();
    // The numeric suffix only tells homonyms apart inside one unit. Empresa3 is the
    // Embarcador.Pessoas type in NF-e, but in MDF-e that type is Empresa4 and Empresa3 is the
    // plain one, so a class name must not be carried from one unit to another.
    const struct {
        const Registro& r;
        const char *nome, *xml, *espaco;
    } casos[] = {
        {nfe, "Empresa3", "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
        {nfe, "Empresa4", "Empresa", "Dominio.ObjetosDeValor"},
        {nfe, "NotaFiscal3", "NotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga"},
        {nfe, "NotaFiscal4", "NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe"},
        {nfe, "ValePedagio2", "ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
        {mdfe, "Empresa4", "Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
        {mdfe, "Empresa3", "Empresa", "Dominio.ObjetosDeValor"},
        {mdfe, "MDFe2", "MDFe", "Dominio.ObjetosDeValor.WebService.MDFe"},
    };
    for (const auto& c : casos) {
        const Classe* k = c.r.AchaClasse(c.nome);
        ASSERT_NE(k, nullptr) << c.nome;
        EXPECT_EQ(k->nomeXml, c.xml);
        EXPECT_EQ(k->espaco, kBase + c.espaco) << c.nome;
    }
    // The element class has a suffix of its own, unrelated to the type's: Empresa4 pairs with
    // Empresa2 in both units, although the two Empresa4 belong to different namespaces.
    EXPECT_EQ(nfe.AchaClasse("Empresa4")->elemento, "Empresa2");
    EXPECT_EQ(mdfe.AchaClasse("Empresa4")->elemento, "Empresa2");
    // The two arrays share one XML name and differ by namespace and item: the second holds
    // NotaFiscal3, the WebService.Carga invoice from the table above.
    EXPECT_EQ(nfe.AchaArranjo("ArrayOfNotaFiscal")->espaco, kBase + "Dominio.ObjetosDeValor.Embarcador.NFe");
    EXPECT_EQ(nfe.AchaArranjo("ArrayOfNotaFiscal2")->nomeXml, "ArrayOfNotaFiscal");
    EXPECT_EQ(nfe.AchaArranjo("ArrayOfNotaFiscal2")->item.nome, "NotaFiscal3");

    // Protocolos4: the NF-e unit's is "Protocolos" of WebService.Carga with its six members;
    // the load unit's, of the same wire form, is another class (its element class is
    // Protocolos2 there), its view another C++ type, and neither view takes the other's.
    const Classe& protocolos = *nfe.AchaClasse("Protocolos4");
    // Collected into a vector, not a set, so that the order is compared too. Capitals sort before
    // lower case, which puts Remetente ahead of protocoloIntegracaoCarga.
    std::vector<std::string> membros;
    for (const Membro& m : protocolos.membros) membros.push_back(m.nome);
    EXPECT_EQ(membros,
              (std::vector<std::string>{"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido",
                                        "Remetente", "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));
    EXPECT_NE(&protocolos, cargas.AchaClasse("Protocolos4"));
    EXPECT_EQ(cargas.AchaClasse("Protocolos4")->elemento, "Protocolos2");
    EXPECT_EQ(protocolos.elemento, "Protocolos");
    // Checked at compile time: if the two names ever became aliases of one type, passing one
    // unit's view or enumeration to the other would no longer be caught by the compiler.
    static_assert(!std::is_same_v<tms::nfe::Protocolos4, tms::cargas::Protocolos4>);
    static_assert(!std::is_same_v<tms::nfe::TipoContaBanco, tms::mdfe::TipoContaBanco>);
    EXPECT_THROW(tms::nfe::Protocolos4(Objeto::Novo(cargas, "Protocolos4")), EContrato);
    // Held in a variable because the view built from it below takes a reference and not the
    // ownership.
    auto daCarga = Objeto::Novo(cargas, "Protocolos4");
    EXPECT_THROW(tms::cargas::Protocolos4(*Objeto::Novo(nfe, "Protocolos4")), EContrato);
    // The view needs a name here. Without one, the statement would be parsed as declaring a
    // pointer called daCarga, no view would be built and the check would pass without testing
    // anything.
    EXPECT_NO_THROW(tms::cargas::Protocolos4 vista(*daCarga));
    EXPECT_NO_THROW(tms::nfe::Protocolos4(Objeto::Novo(nfe, "Protocolos4")));
    // Every XML name is one type within its namespace, in each unit.
    for (const Registro* r : {&nfe, &mdfe}) {
        // One set per unit, shared by classes, enumerations and arrays, so a class and an
        // enumeration with the same XML name in one namespace also collide. emplace returns false
        // in `second` on a repeated pair.
        std::set<std::pair<std::string, std::string>> vistos;
        for (const Classe& c : r->Classes()) EXPECT_TRUE(vistos.emplace(c.nomeXml, c.espaco).second) << c.nome;
        for (const Enumeracao& e : r->Enumeracoes()) EXPECT_TRUE(vistos.emplace(e.nomeXml, e.espaco).second);
        for (const Arranjo& a : r->Arranjos()) EXPECT_TRUE(vistos.emplace(a.nomeXml, a.espaco).second);
    }
}

TEST(RegistroDocumentos, NomesExatos) {
    for (const Registro* r : {&tms::nfe::Registro(), &tms::mdfe::Registro()}) {
        // The literal is split because a hex escape takes in as many hex digits as follow: the
        // next letter, "a", would otherwise become part of \xA7.
        EXPECT_EQ(r->AchaEnumeracao("TipoContaBanco")->valores.at(2),
                  "Poupan\xC3\xA7"
                  "a");
        EXPECT_EQ(r->AchaEnumeracao("TipoEmbarcacao")->valores.at(50),
                  "Lan\xC3\xA7"
                  "amentoDeLinhas");
        // Together with the value pinned at index 50, the size shows whether an entry was dropped
        // or added, which would shift the ordinals after it.
        EXPECT_EQ(r->AchaEnumeracao("TipoEmbarcacao")->valores.size(), 56u);
        EXPECT_EQ(r->AchaEnumeracao("OrgaoEmissorRG")->valores.back(), "SEJUSP");
    }
    const Registro& nfe = tms::nfe::Registro();
    EXPECT_EQ(nfe.AchaEnumeracao("TipoNotaFiscalIntegrada")->valores,
              (std::vector<std::string>{"Faturamento", "RemessaPallet"}));
    EXPECT_EQ(nfe.AchaEnumeracao("SituacaoFilial")->valores.at(1), "RecibidoDeMRDR");
    // The registry name and the XML name differ only in the final 2, which must not reach the
    // wire.
    EXPECT_EQ(nfe.AchaClasse("RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU2")->nomeXml,
              "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU");
    const Registro& mdfe = tms::mdfe::Registro();
    EXPECT_EQ(mdfe.AchaEnumeracao("StatusMDFe")->valores.size(), 13u);
    EXPECT_EQ(mdfe.AchaEnumeracao("TipoModalMDFe")->valores,
              (std::vector<std::string>{"Todos", "Rodoviario", "Aquaviario"}));
    EXPECT_EQ(mdfe.AchaClasse("RetornoOfStatusMDFeCgwIm_SdB2")->membros.at(3).tipo.nome, "StatusMDFe");
    const Classe& mdfe2 = *mdfe.AchaClasse("MDFe2");
    EXPECT_EQ(mdfe2.membros.size(), 16u);
    // Two dates of one class have different kinds: DataEmissao is plain text and DataAutorizacao a
    // date and time, so a caller cannot fill both the same way.
    EXPECT_EQ(mdfe2.membros.at(mdfe2.Indice("DataEmissao")).tipo.tipo, Tipo::Texto);
    EXPECT_EQ(mdfe2.membros.at(mdfe2.Indice("DataAutorizacao")).tipo.tipo, Tipo::DataHora);
    EXPECT_EQ(mdfe2.membros.at(mdfe2.Indice("ProtocolosDeCTe")).elementoItem, "int");
    EXPECT_EQ(static_cast<int>(tms::mdfe::TipoDocumentoRetorno::PDF), 1);
    EXPECT_EQ(static_cast<int>(tms::nfe::TipoNotaFiscalIntegrada::Faturamento), 0);
}

// Each class of the document units with every member set is written, read back strictly (order,
// namespaces, kinds) and comes back equal, member for member and one level down.
TEST(RegistroDocumentos, CadaClasseComTodosOsMembrosIdaEVoltaIgual) {
    // The CT-e unit is included here, though it has no row in Unidades().
    for (const Registro* r : {&tms::nfe::Registro(), &tms::mdfe::Registro(), &tms::cte::Registro()}) {
        for (const Classe& c : r->Classes()) {
            // The object is filled twice because Escreve takes ownership of the one it writes.
            // Amostra depends only on the member's type, index and depth, so both fills agree: an
            // Int member at index 3 is -100003 in each.
            auto enviado = std::make_unique<Objeto>(c);
            tms::testes::Preenche(*r, *enviado, 0);
            auto esperado = std::make_unique<Objeto>(c);
            tms::testes::Preenche(*r, *esperado, 0);
            const std::string texto = tms::testes::Escreve(*r, std::move(enviado));
            std::unique_ptr<Objeto> lido;
            // A class that cannot be read back is reported by unit and name and then skipped, so
            // one failure does not hide those of the classes after it.
            try {
                lido = tms::testes::LeDeVolta(*r, c, texto);
            } catch (const std::exception& e) {
                ADD_FAILURE() << r->Unidade() << " " << c.nome << ": " << e.what();
                continue;
            }
            ASSERT_NE(lido, nullptr) << c.nome;
            // An empty string means equal. Otherwise the text is the path to the first difference,
            // such as "MDFe2/DataEmissao: presente de um lado só", with the expected value ahead
            // of the one read.
            EXPECT_EQ(tms::testes::DiferencaObjeto(*esperado, *lido, c.nome), "");
        }
    }
}

// Every operation of the document units, each parameter holding a value of its kind, passes the
// service's checks in either SOAP version, and the service reads back what was sent.
TEST(RegistroDocumentos, CadaOperacaoPassaPelasVerificacoesDoServico) {
    // One loopback server hosts the three services under separate file names, and they must be
    // registered before any client calls them.
    fake_tms::FakeTms fake;
    fake.Registra(tms::nfe::kArquivoServico, tms::nfe::Registro());
    fake.Registra(tms::mdfe::kArquivoServico, tms::mdfe::Registro());
    fake.Registra(tms::cte::kArquivoServico, tms::cte::Registro());
    for (const Registro* r : {&tms::nfe::Registro(), &tms::mdfe::Registro(), &tms::cte::Registro()}) {
        // Rebuilds the file name from the registry, "NFe" giving "NFe.svc", so the call also
        // depends on the registry's service name agreeing with the kArquivoServico registered
        // above.
        const std::string servico = r->Servico().servico + ".svc";
        for (auto versao : {net::VersaoSoap::Soap12, net::VersaoSoap::Soap11}) {
            // A client is tied to one registry and one SOAP version, so each pair gets a new one;
            // it is then reused for that service's operations.
            auto cliente = std::make_shared<net::ClienteSoapDocumento>(*r, tms::testes::OpcoesDoFake(fake, versao));
            cliente->DefineEndereco(fake.Endereco(servico));
            for (const Operacao& op : r->Operacoes()) {
                SCOPED_TRACE(servico + " " + op.nome);
                std::vector<Valor> parametros, esperados;
                for (std::size_t i = 0; i < op.parametros.size(); ++i) {
                    // The sample number is the parameter's index, so neighbours of one kind differ
                    // and a swap would show: Int parameters 0 and 1 are sent as -100000 and
                    // -100001.
                    parametros.push_back(Amostra(*r, op.parametros[i].tipo, int(i), 0));
                    // A second, equal set is built so that the comparison does not rest on the
                    // values handed to the client.
                    esperados.push_back(Amostra(*r, op.parametros[i].tipo, int(i), 0));
                }
                const auto resposta = cliente->Chamar(op.nome, parametros);
                ASSERT_NE(resposta, nullptr);
                // Compares addresses, so a namesake from another unit would not pass.
                EXPECT_EQ(&resposta->Tipo(), op.resultado.classe);
                EXPECT_EQ(resposta->Inteiro("CodigoMensagem"), 200);
                // Calls run one at a time, so the last one recorded, read after Chamar has
                // returned, is the one just made.
                const auto chamada = fake.Chamadas().back();
                EXPECT_EQ(chamada->recusa, "");
                EXPECT_EQ(chamada->operacao, op.nome);
                // The sizes must match before the loop below indexes both lists with the same
                // position.
                ASSERT_EQ(chamada->parametros.size(), esperados.size());
                // Diferenca runs without its `obrigatorio` allowance here, so whether a parameter
                // is present or nil must also match exactly, not only its content.
                for (std::size_t i = 0; i < esperados.size(); ++i)
                    EXPECT_EQ(tms::testes::Diferenca(op.parametros[i].tipo, esperados[i], chamada->parametros[i],
                                                     op.parametros[i].nome),
                              "");
            }
        }
    }
}

}  // namespace
