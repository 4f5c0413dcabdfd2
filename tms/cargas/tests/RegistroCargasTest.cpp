// The load unit's registry as its tables declare it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/net/contract/Serializador.h"
#include "tms/cargas/Cargas.h"

namespace {

using namespace net::contrato;

// These two roots build the expected names in the tests below. An operation's action is kServico,
// then "ICargas/", then the operation's name. A contract namespace is kBase followed by a dotted
// path.
const std::string kServico = "http://tempuri.org/";
const std::string kBase = "http://schemas.datacontract.org/2004/07/";

TEST(RegistroCargas, ContagensDaUnidade) {
    // The function is written with its full qualification because the using directive above also
    // brings in a type called Registro.
    const Registro& r = tms::cargas::Registro();
    EXPECT_EQ(r.Operacoes().size(), 101u);
    EXPECT_EQ(r.Enumeracoes().size(), 91u);
    EXPECT_EQ(r.Arranjos().size(), 89u);
    // The answer envelopes and paging records, all of ZIZ.WebService; the data contracts'
    // counts per namespace are the contract families' test (ContratosCargaTest.cpp).
    std::size_t envelopes = 0, paginas = 0, servico = 0;
    for (const Classe& c : r.Classes()) {
        // Searching backwards from position 0 can match only at the start, so each comparison is a
        // prefix test.
        const bool envelope = c.nome.rfind("RetornoOf", 0) == 0, pagina = c.nome.rfind("PaginacaoOf", 0) == 0;
        // The comparison works both ways: a class of this namespace without either prefix fails,
        // and so does an envelope or paging record registered under another namespace.
        EXPECT_EQ(c.chaveEspaco == "ZIZ.WebService", envelope || pagina) << c.nome;
        if (c.chaveEspaco != "ZIZ.WebService") continue;
        ++servico;
        EXPECT_EQ(c.espaco, kBase + "ZIZ.WebService");
        // The registry name is the XML name with a "2" appended, so RetornoOfboolean2 has the XML
        // name RetornoOfboolean. The element name carries no suffix.
        EXPECT_EQ(c.nome, c.nomeXml + "2");
        EXPECT_EQ(c.elemento, c.nomeXml);
        envelopes += envelope;
        paginas += pagina;
    }
    EXPECT_EQ(envelopes, 29u);
    EXPECT_EQ(paginas, 9u);
    // Counted apart from the two kinds, so that 29 + 9 = 38 also shows that no class of the
    // namespace was left out of both.
    EXPECT_EQ(servico, 38u);
    // Enumerations per namespace, as the interface's table of namespaces counts them.
    std::map<std::string, int> porEspaco;
    // A key seen for the first time starts at zero. Comparing the whole map also catches a
    // namespace nobody expected, and 20 + 70 + 1 gives the 91 enumerations counted above.
    for (const Enumeracao& e : r.Enumeracoes()) ++porEspaco[e.chaveEspaco];
    EXPECT_EQ(porEspaco, (std::map<std::string, int>{{"Dominio.Enumeradores", 20}, {"Embarcador.Enumeradores", 70},
                                                     {"Enumerador", 1}}));
    EXPECT_EQ(r.Servico().nome, "ICargas");
    EXPECT_EQ(r.Servico().id, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(r.Servico().espaco, kServico);
    EXPECT_TRUE(r.Servico().documento);
    EXPECT_EQ(r.Servico().codificacao, "utf-8");
    EXPECT_EQ(r.Servico().servico, "Cargas");
    EXPECT_EQ(r.Servico().porta, "BasicHttpBinding_ICargas");
}

TEST(RegistroCargas, AcoesResultadosEParametros) {
    const Registro& r = tms::cargas::Registro();
    for (const Operacao& op : r.Operacoes()) {
        EXPECT_EQ(op.acao, kServico + "ICargas/" + op.nome);
        // Addresses are compared, so the lookup must return this very entry. Two operations
        // sharing one action could not both pass, because a lookup yields a single address.
        EXPECT_EQ(r.OperacaoDaAcao(op.acao), &op);
        EXPECT_EQ(op.elementoResultado, op.nome + "Result");
        // Equality on the whole bit set: both flags must be on and no other.
        EXPECT_EQ(op.bandeirasResultado, unsigned(kOpcional | kNulavel)) << op.nome;
        // Stops the test on a null class, since the next line reads through the pointer.
        ASSERT_NE(op.resultado.classe, nullptr) << op.nome;
        EXPECT_EQ(op.resultado.classe->chaveEspaco, "ZIZ.WebService");
        for (const Parametro& p : op.parametros) {
            // A parameter of a contract, enumeration or array type carries its type's
            // namespace; the plain ones none.
            const bool registrado = p.tipo.tipo == Tipo::Objeto || p.tipo.tipo == Tipo::Arranjo ||
                                    p.tipo.tipo == Tipo::Enumeracao;
            EXPECT_EQ(p.chaveEspaco.empty(), !registrado) << op.nome << "." << p.nome;
        }
    }
    // The parameter registrations, spot by spot: names as written, flags, item names.
    auto parametro = [&](const char* op, std::size_t i) -> const Parametro& {
        // The name must be that of a registered operation, because the result is dereferenced at
        // once. An index past the last parameter makes at() throw, which the test framework
        // reports as a failure.
        return r.AchaOperacao(op)->parametros.at(i);
    };
    EXPECT_EQ(r.AchaOperacao("AtualizarPLPeObejtoPostalCorreios")->parametros.at(0).elementoItem, "PostagemCorreios");
    EXPECT_EQ(parametro("AgruparCargas", 0).nome, "ProtocoloCargas");
    EXPECT_EQ(parametro("AgruparCargas", 0).elementoItem, "int");
    EXPECT_EQ(parametro("AgruparCargas", 0).chaveEspaco, "Arrays");
    EXPECT_EQ(parametro("AgruparCargas", 0).bandeiras, unsigned(kNulavel));
    // Compared letter by letter, so a tidied spelling in the tables would fail here.
    EXPECT_EQ(parametro("AverbarCarga", 4).nome, "numeroOrgemServico");
    EXPECT_EQ(parametro("AverbarCarga", 5).tipo.tipo, Tipo::Enumeracao);
    EXPECT_EQ(parametro("AverbarCarga", 5).chaveEspaco, "Dominio.Enumeradores");
    EXPECT_EQ(parametro("AverbarCarga", 5).bandeiras, 0u);
    EXPECT_EQ(parametro("AverbarCarga", 6).tipo.tipo, Tipo::Decimal);
    EXPECT_EQ(parametro("AverbarCarga", 6).bandeiras, 0u);
    EXPECT_EQ(parametro("AtualizarFaixaTemperatura", 2).bandeiras, unsigned(kNulavel));
    EXPECT_EQ(parametro("EncerrarCarga", 1).nome, "ObservacaoEncerramento");
    EXPECT_EQ(parametro("EncerrarCarga", 1).bandeiras, unsigned(kNulavel));
    EXPECT_EQ(parametro("EncerrarCarga", 0).bandeiras, 0u);
    EXPECT_EQ(parametro("BuscarCargasPorTransportadorV2", 0).bandeiras, unsigned(kNulavel));
    EXPECT_EQ(parametro("AdicionarCarga", 0).tipo.nome, "CargaIntegracao2");
    EXPECT_FALSE(parametro("AdicionarCarga", 0).tipo.pendente);
    // The parameter must point at the same class object that a lookup by name returns, which shows
    // that its type reference was resolved.
    EXPECT_EQ(parametro("AdicionarCarga", 0).tipo.classe, r.AchaClasse("CargaIntegracao2"));
    for (const char* semParametros : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                                      "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_TRUE(r.AchaOperacao(semParametros)->parametros.empty()) << semParametros;
    std::size_t booleanos = 0;
    // Each comparison adds 0 or 1, so this counts the operations that answer with the boolean
    // envelope.
    for (const Operacao& op : r.Operacoes()) booleanos += op.resultado.nome == "RetornoOfboolean2";
    EXPECT_EQ(booleanos, 54u);
}

TEST(RegistroCargas, NenhumTipoXmlRepetidoNumEspacoDeNomes) {
    const Registro& r = tms::cargas::Registro();
    std::set<std::pair<std::string, std::string>> vistos;
    auto unico = [&](const std::string& nome, const std::string& espaco) {
        // Insertion reports false when the pair is already there. Classes, enumerations and arrays
        // share the one set, so a clash between two different kinds is caught too.
        EXPECT_TRUE(vistos.emplace(nome, espaco).second) << nome << " em " << espaco;
    };
    for (const Classe& c : r.Classes()) unico(c.nomeXml, c.espaco);
    for (const Enumeracao& e : r.Enumeracoes()) unico(e.nomeXml, e.espaco);
    for (const Arranjo& a : r.Arranjos()) unico(a.nomeXml, a.espaco);
    // Four arrays share "ArrayOfPedido", each in its own namespace.
    int pedidos = 0;
    for (const Arranjo& a : r.Arranjos()) pedidos += a.nomeXml == "ArrayOfPedido";
    // The equal names pass the check above only because the namespace is part of the key.
    EXPECT_EQ(pedidos, 4);
    EXPECT_EQ(r.AchaArranjo("ArrayOfint")->espaco, "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(r.AchaEnumeracao("UnidadeMedida2")->nomeXml, "UnidadeMedida");
}

// The names the Parts of the load unit spell on purpose, exactly.
TEST(RegistroCargas, NomesExatos) {
    const Registro& r = tms::cargas::Registro();
    // The literal is split because a hex escape takes in every hex digit that follows, and "a" is
    // one. Joined, the last escape would swallow the letter. The two bytes are the UTF-8 form of
    // the c with cedilla.
    EXPECT_EQ(r.AchaEnumeracao("TipoContaBanco")->valores.at(2), "Poupan\xC3\xA7" "a");
    EXPECT_EQ(r.AchaEnumeracao("TipoEmbarcacao")->valores.at(50), "Lan\xC3\xA7" "amentoDeLinhas");
    EXPECT_EQ(r.AchaEnumeracao("TipoEmbarcacao")->valores.size(), 56u);
    // With 117 values the ordinals run from 0 to 116, so "Deca" below is the last one.
    EXPECT_EQ(r.AchaEnumeracao("TipoIntegracao")->valores.size(), 117u);
    EXPECT_EQ(r.AchaEnumeracao("TipoIntegracao")->valores.at(26), "Trafegus");
    EXPECT_EQ(r.AchaEnumeracao("TipoIntegracao")->valores.at(116), "Deca");
    EXPECT_EQ(r.AchaEnumeracao("TipoPagamento")->valores.at(1), "A_Pagar");
    EXPECT_EQ(r.AchaEnumeracao("TipoComponenteFrete")->valores.at(0), "TODOS");
    EXPECT_EQ(r.AchaEnumeracao("ParametroRateioFormula")->valores.at(3), "porNotaFiscal");
    // The opposite direction to the lines above: from the text to its position.
    EXPECT_EQ(r.AchaEnumeracao("SituacaoCarga")->Ordinal("AgNFe"), 4);
    EXPECT_EQ(r.AchaEnumeracao("RetornoSolicitacaoCancelamento")->valores.at(3), "AguardandoAprovacao");
    EXPECT_NE(r.AchaClasse("RetornoOfArrayOfCargaCancelamentog6I2ue_Sm2"), nullptr);
    // Only the final "2" is the registry's suffix. The "5" before it belongs to the XML name.
    EXPECT_EQ(r.AchaClasse("RetornoOfArrayOfDocumentacaooGuvdyq52")->nomeXml, "RetornoOfArrayOfDocumentacaooGuvdyq5");
    // The C++ enumerator is plain ASCII while the table's text has the cedilla. The two are
    // matched by ordinal, so the enum and the table must keep the same order.
    EXPECT_EQ(static_cast<int>(tms::cargas::TipoContaBanco::Poupanca), 2);
    EXPECT_EQ(static_cast<int>(tms::cargas::SituacaoCarga::EmTransporte), 8);
}

// The committed list holds exactly the names the tables use and none they declare: with
// the load request declared, nothing is pending and the registry validates whole.
TEST(RegistroCargas, PendentesSaoOsDaListaENadaMais) {
    std::ifstream f(std::string(KORVA_TEST_SOURCE_DIR) + "/cargas/pendentes.txt");
    // A file that failed to open would read as an empty list, which is just what is expected
    // below, so the test would pass without having read anything.
    ASSERT_TRUE(f);
    std::vector<std::string> lista;
    for (std::string linha; std::getline(f, linha);)
        if (!linha.empty() && linha[0] != '#') lista.push_back(linha);
    // The vectors are compared in order. Sorting lets the file name its entries in any order,
    // while Pendentes() has to come sorted.
    std::sort(lista.begin(), lista.end());
    EXPECT_EQ(tms::cargas::Registro().Pendentes(), lista);
    // A name both used and listed would satisfy the comparison above. This line makes it fail, so
    // the list cannot grow unnoticed.
    EXPECT_TRUE(lista.empty());
    EXPECT_FALSE(tms::cargas::Registro().AchaOperacao("AdicionarCarga")->parametros.at(0).tipo.pendente);
}

// The places that only the service's description can fill, as the head of the interface
// table lists them: the RestCliente customer's segment and the four shippers' values of
// TipoIntegracao, between their neighbours.
TEST(RegistroCargas, ValoresAConfirmarComADescricaoDoServico) {
    const Registro& r = tms::cargas::Registro();
    // The key need not be the tail of its namespace, unlike "ZIZ.WebService", so the full text is
    // pinned.
    EXPECT_EQ(r.Espaco("RestCliente"), kBase + "Dominio.ObjetosDeValor.WebService.Rest.Cliente");
    const auto& v = r.AchaEnumeracao("TipoIntegracao")->valores;
    // The highest position read below is 113, and a table of another length stops the test here.
    ASSERT_EQ(v.size(), 117u);
    const struct {
        std::size_t ordinal;
        const char *antes, *valor, *depois;
    } lugares[] = {{27, "Trafegus", "ValorDoEmbarcador27", "Minerva"},
                   {40, "Autotrac", "ValorDoEmbarcador40", "Digibee"},
                   {94, "Onetrust", "ValorDoEmbarcador94", "InforDoc"},
                   {112, "Protheus", "ValorDoEmbarcador112", "NSTech"}};
    for (const auto& l : lugares) {
        // Checking the neighbours ties each value to its place. For 27, position 26 must be
        // "Trafegus" and 28 "Minerva", so a value added or dropped earlier in the table shows as a
        // shift.
        EXPECT_EQ(v.at(l.ordinal - 1), l.antes);
        EXPECT_EQ(v.at(l.ordinal), l.valor);
        EXPECT_EQ(v.at(l.ordinal + 1), l.depois);
    }
    EXPECT_EQ(static_cast<int>(tms::cargas::TipoIntegracao::ValorDoEmbarcador112), 112);
}

TEST(RegistroCargas, EnvelopeNovoEscreveSoOQueFoiDefinido) {
    const Registro& r = tms::cargas::Registro();
    tms::cargas::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 v;
    EXPECT_FALSE(v.CodigoMensagem_Specified());
    // An unset field still reads as a value, here Cancelada. The first answer below must
    // nevertheless leave it out, so writing depends on what was set and not on what the getter
    // returns.
    EXPECT_EQ(v.Objeto(), tms::cargas::RetornoSolicitacaoCancelamento::Cancelada);
    const Operacao& op = *r.AchaOperacao("SolicitarCancelamentoDaCarga");
    Valor vazio = DeObjeto(v.Solta());
    // With nothing set, the result element is empty and the q1 prefix is not declared at all.
    EXPECT_EQ(EscreveResposta(r, op, vazio),
              "<SolicitarCancelamentoDaCargaResponse xmlns=\"http://tempuri.org/\"><SolicitarCancelamentoDaCargaResult/>"
              "</SolicitarCancelamentoDaCargaResponse>");
    tms::cargas::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2 w;
    w.Objeto(tms::cargas::RetornoSolicitacaoCancelamento::EmCancelamento);
    // An empty string counts as set and is written as an empty element, whereas the untouched
    // Mensagem of the first envelope was omitted.
    w.Mensagem("");
    Valor definido = DeObjeto(w.Solta());
    // Mensagem comes before Objeto although Objeto was set first, so the output order does not
    // follow the order of the calls. The enumeration is written as its text, and the prefix is
    // declared once, on the outer element.
    EXPECT_EQ(EscreveResposta(r, op, definido),
              "<SolicitarCancelamentoDaCargaResponse xmlns=\"http://tempuri.org/\" xmlns:q1=\"" + kBase +
                  "ZIZ.WebService\"><SolicitarCancelamentoDaCargaResult><q1:Mensagem/><q1:Objeto>EmCancelamento"
                  "</q1:Objeto></SolicitarCancelamentoDaCargaResult></SolicitarCancelamentoDaCargaResponse>");
}

}  // namespace
