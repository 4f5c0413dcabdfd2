// The CT-e endpoint: its registry as the tables declare it, a load's CT-e read from the
// page the service answers (with their XML and base64 PDF, however short or odd the page),
// the party/bank-account recursion bounded, and the fetch through GetICTe from the loopback
// service with its codes, faults and failures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/fake_tms/CTeFake.h"
#include "tms/cte/CTe.h"
#include "tms/tests/ClienteFake.h"
#include "tms/tests/IdaEVolta.h"

namespace {

using namespace net::contrato;

// Namespace of the operation wrappers and their parameters. The action is this text plus "ICTe/"
// and the operation's name, so the closing slash has to stay.
const std::string kServico = "http://tempuri.org/";
// Common start of the data contract namespaces; a .NET namespace is appended to it, as in kBase +
// "ZIZ.WebService".
const std::string kBase = "http://schemas.datacontract.org/2004/07/";

// Pins the totals of the compiled tables, so a class, member or flag gained or lost fails here,
// then checks naming rules over all entries and a few entries by name.
TEST(CTeRegistro, ContagensEItens) {
    const Registro& r = tms::cte::Registro();
    EXPECT_EQ(r.Operacoes().size(), 42u);
    EXPECT_EQ(r.Classes().size(), 119u);  // each a pair with its element class: 238
    // 49 array types with the byte stream, which goes as base64 and is no array here.
    EXPECT_EQ(r.Arranjos().size(), 48u);
    EXPECT_EQ(r.Enumeracoes().size(), 62u);
    EXPECT_TRUE(r.Pendentes().empty());
    std::size_t deArranjo = 0, membros = 0, simplesNulaveis = 0;
    std::set<std::string> elementos;
    for (const Classe& c : r.Classes()) {
        // insert().second is false for a name already in the set, so a repeated element class
        // fails and is printed. EXPECT lets the loop go on to report the rest.
        EXPECT_TRUE(elementos.insert(c.elemento).second) << c.elemento;
        membros += c.membros.size();
        for (const Membro& m : c.membros) {
            // Each member has to be optional: the pages read further down leave many of them out,
            // and a request sends no element for a member that was not set.
            EXPECT_TRUE(m.bandeiras & kOpcional) << c.nome << "." << m.nome;
            // The value members the service marks nillable besides every text, object and array.
            simplesNulaveis += (m.bandeiras & kNulavel) && m.tipo.tipo != Tipo::Texto && m.tipo.tipo != Tipo::Objeto &&
                               m.tipo.tipo != Tipo::Arranjo;
            // Text, object and array members must be nillable without exception. The other kinds
            // may or may not be, which is why they are counted above and compared with 41 at the
            // end.
            if (m.tipo.tipo == Tipo::Texto || m.tipo.tipo == Tipo::Objeto || m.tipo.tipo == Tipo::Arranjo) {
                EXPECT_TRUE(m.bandeiras & kNulavel) << c.nome << "." << m.nome;
            }
            // An array of a class takes its item name from that class's XML name, and any other
            // array from the item type's own name. ArrayOfCTe holds CTe4, whose XML name is CTe,
            // so its items are written as CTe.
            if (m.tipo.arranjo) {
                ++deArranjo;
                // The item is the XML name of the array's element type.
                const std::string esperado =
                    m.tipo.arranjo->item.classe ? m.tipo.arranjo->item.classe->nomeXml : m.tipo.arranjo->item.nome;
                EXPECT_EQ(m.elementoItem, esperado) << c.nome << "." << m.nome;
            }
        }
    }
    EXPECT_EQ(deArranjo, 53u);
    EXPECT_EQ(membros, 1058u);
    EXPECT_EQ(simplesNulaveis, 41u);
    // The five element classes that take the plain name of their namesake's.
    const struct {
        const char *classe, *elemento, *xml, *espaco;
    } nomes[] = {
        {"CTe4", "CTe2", "CTe", "Dominio.ObjetosDeValor.WebService.CTe"},
        {"CTe3", "CTe", "CTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {"CTeComplementar4", "CTeComplementar2", "CTeComplementar", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {"CTeComplementar3", "CTeComplementar", "CTeComplementar", "Dominio.ObjetosDeValor.WebService.CTe"},
        {"Observacao4", "Observacao2", "Observacao", "Dominio.ObjetosDeValor.CTe"},
        {"Observacao3", "Observacao", "Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {"Motorista4", "Motorista2", "Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"},
        {"Motorista3", "Motorista", "Motorista", "Dominio.ObjetosDeValor"},
        {"CentroResultado4", "CentroResultado2", "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"},
        {"CentroResultado3", "CentroResultado", "CentroResultado",
         "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
    };
    // The lookup goes by registry name, which is unique, while the XML name is not: CTe4 and CTe3
    // both travel as CTe and differ on the wire by namespace alone. Swapping the namespaces of a
    // pair would leave the totals above intact and fail here.
    for (const auto& n : nomes) {
        const Classe* c = r.AchaClasse(n.classe);
        ASSERT_NE(c, nullptr) << n.classe;
        EXPECT_EQ(c->elemento, n.elemento);
        EXPECT_EQ(c->nomeXml, n.xml);
        EXPECT_EQ(c->espaco, kBase + n.espaco);
    }
    // One set serves all three loops on purpose: a class, an enumeration and an array may not
    // share both XML name and namespace with one another, nor with their own kind.
    std::set<std::pair<std::string, std::string>> vistos;
    for (const Classe& c : r.Classes()) EXPECT_TRUE(vistos.emplace(c.nomeXml, c.espaco).second) << c.nome;
    for (const Enumeracao& e : r.Enumeracoes()) EXPECT_TRUE(vistos.emplace(e.nomeXml, e.espaco).second) << e.nome;
    for (const Arranjo& a : r.Arranjos()) EXPECT_TRUE(vistos.emplace(a.nomeXml, a.espaco).second) << a.nome;
    // "CTe" is CTe4 inside the page and CTe3 in the list sent.
    EXPECT_EQ(r.AchaArranjo("ArrayOfCTe")->item.nome, "CTe4");
    EXPECT_EQ(r.AchaArranjo("ArrayOfCTe")->elementoItem, "CTe");
    EXPECT_EQ(r.AchaArranjo("ArrayOfCTe2")->item.nome, "CTe3");
    EXPECT_EQ(r.AchaArranjo("ArrayOfCTe2")->elementoItem, "CTe");
    EXPECT_EQ(r.AchaArranjo("ArrayOfCTe2")->nomeXml, "ArrayOfCTe");
    // Follows the two lists from their owners: the page's first member leads to ArrayOfCTe and so
    // to CTe4, while the first member of DadosCTes2 leads to ArrayOfCTe2 and so to CTe3.
    EXPECT_EQ(r.AchaClasse("PaginacaoOfCTepIzbOyUQ2")->membros.at(0).tipo.nome, "ArrayOfCTe");
    const Classe& dados = *r.AchaClasse("DadosCTes2");
    EXPECT_EQ(dados.membros.at(0).nome, "ListaCte");
    EXPECT_EQ(dados.membros.at(0).tipo.nome, "ArrayOfCTe2");
    // An enumeration and a class with the same XML name. The uniqueness check above passes because
    // their namespaces differ.
    EXPECT_EQ(r.AchaEnumeracao("UnidadeMedida2")->nomeXml, "UnidadeMedida");
    EXPECT_EQ(r.AchaClasse("UnidadeMedida3")->nomeXml, "UnidadeMedida");
}

// Registered parameters: the result of each operation and every parameter that has a
// namespace or flags; integers and decimals are not registered.
TEST(CTeRegistro, AcaoEParametrosRegistrados) {
    const Registro& r = tms::cte::Registro();
    const Interface& i = r.Servico();
    EXPECT_EQ(i.nome, "ICTe");
    EXPECT_EQ(i.id, "{34419398-8DEB-8BCA-3692-08ABF2F5E622}");
    EXPECT_EQ(i.servico, "CTe");
    EXPECT_EQ(i.porta, "BasicHttpBinding_ICTe");
    // A parameter counts when it has a namespace key or a nonzero flag. The bool is added to the
    // totals as 0 or 1.
    auto registrado = [](const Parametro& p) { return !p.chaveEspaco.empty() || p.bandeiras != 0; };
    std::size_t registros = 0;
    for (const Operacao& op : r.Operacoes()) {
        EXPECT_EQ(op.acao, kServico + "ICTe/" + op.nome);
        ++registros;  // the result
        for (const Parametro& p : op.parametros) registros += registrado(p);
    }
    // 42 results, one for each operation, leave 68 registered parameters.
    EXPECT_EQ(registros, 110u);
    const Operacao& busca = *r.AchaOperacao("BuscarCTesPorCarga");
    EXPECT_EQ(busca.acao, "http://tempuri.org/ICTe/BuscarCTesPorCarga");
    ASSERT_EQ(busca.parametros.size(), 4u);
    const char* nomes[] = {"protocoloIntegracaoCarga", "tipoDocumentoRetorno", "inicio", "limite"};
    std::size_t registradosBusca = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(busca.parametros[k].nome, nomes[k]);
        registradosBusca += registrado(busca.parametros[k]);
    }
    // Of the four parameters tipoDocumentoRetorno is the one that counts, and through its
    // namespace key, since its flags are 0.
    EXPECT_EQ(registradosBusca, 1u);
    EXPECT_EQ(busca.parametros[1].bandeiras, 0u);
    // A parameter holds a key, not the namespace itself; Espaco turns the key into the full text.
    EXPECT_EQ(r.Espaco(busca.parametros[1].chaveEspaco), kBase + "Dominio.ObjetosDeValor.Embarcador.Enumeradores");
    EXPECT_EQ(busca.elementoResultado, "BuscarCTesPorCargaResult");
    // The result element may be missing and may also be nil, so both flags are expected together.
    EXPECT_EQ(busca.bandeirasResultado, unsigned(kOpcional | kNulavel));
    EXPECT_EQ(busca.resultado.classe->espaco, kBase + "ZIZ.WebService");
    EXPECT_EQ(r.AchaOperacao("AnularCTe")->parametros.at(2).nome, "valorCTeSustituicao");
    EXPECT_EQ(r.AchaOperacao("AnularCTe")->parametros.at(2).tipo.tipo, Tipo::Decimal);
    EXPECT_EQ(r.AchaOperacao("EnviarArquivoXMLCTe")->parametros.at(0).tipo.tipo, Tipo::Bytes);
}

// Enumeration values travel by name, so underscores and accents must match the tables exactly. The
// test checks names and ordinals first, then writes two requests and looks at the resulting XML.
TEST(CTeRegistro, NomesDeEnumeracaoEItensNoFio) {
    const Registro& r = tms::cte::Registro();
    EXPECT_EQ(r.AchaEnumeracao("TipoPagamento")->valores, (std::vector<std::string>{"Pago", "A_Pagar", "Outros"}));
    EXPECT_EQ(r.AchaEnumeracao("TipoSeguro")->Ordinal("Emitente_CTE"), 4);
    EXPECT_EQ(r.AchaEnumeracao("TipoContaBanco")->Ordinal("Poupança"), 2);
    EXPECT_EQ(r.AchaEnumeracao("TipoEmbarcacao")->Ordinal("LançamentoDeLinhas"), 50);
    static_assert(static_cast<int>(tms::cte::TipoDocumentoRetorno::Todos) == 3);

    auto cte = Objeto::Novo(r, "CTe3");
    cte->DefineTexto("Chave", "35261212345678000199570010000012341000012345");
    cte->DefineInteiro("Numero", 1234);
    cte->DefineEnum("TipoPagamento", "A_Pagar");
    // The insurance is built on its own, moved into a value, then into the list and at last into
    // the CT-e. After each move the source variable is spent and must not be used again.
    auto seguro = Objeto::Novo(r, "Seguro2");
    seguro->DefineEnum("ResponsavelSeguro", "Emitente_CTE");
    std::vector<Valor> seguros;
    seguros.push_back(DeObjeto(std::move(seguro)));
    cte->DefineItens("Seguros", std::move(seguros));
    std::vector<Valor> parametros;
    parametros.push_back(DeObjeto(std::move(cte)));
    // Values are matched to the operation's parameters by position, so the CT-e has to come before
    // the number.
    parametros.push_back(Inteiro(77));
    const std::string texto = EscreveChamada(r, *r.AchaOperacao("EnviarCTe"), parametros);
    EXPECT_NE(texto.find(">A_Pagar</"), std::string::npos) << texto;
    EXPECT_NE(texto.find(">Emitente_CTE</"), std::string::npos) << texto;
    // Only what was set goes: the key and the number, the payment and the insurance.
    EXPECT_EQ(texto.find("Serie"), std::string::npos);

    std::vector<Valor> chaves;
    chaves.push_back(Texto("35261212345678000199570010000012341000012345"));
    chaves.push_back(Texto("35261212345678000199570010000012351000012350"));
    std::vector<Valor> p2;
    p2.push_back(Itens(std::move(chaves)));
    const std::string verifica = EscreveChamada(r, *r.AchaOperacao("VerificarSituacaoCTe"), p2);
    // The request is parsed instead of searched as text, because the check concerns the namespace
    // of the items and not the prefix they happen to be written with.
    const auto d = xml::Documento::Le(verifica);
    const auto lista = d.Raiz().Filho("chavesCTe", kServico);
    ASSERT_TRUE(lista);
    std::size_t n = 0;
    for (const xml::No& item : lista.Elementos()) {
        // Strings in an array are items named "string" in the serialization arrays namespace, not
        // in the service's own. The count below proves that the loop ran and that both keys were
        // sent.
        EXPECT_TRUE(item.E("string", "http://schemas.microsoft.com/2003/10/Serialization/Arrays"));
        ++n;
    }
    EXPECT_EQ(n, 2u);
}

// The answer of BuscarCTesPorCarga with `objeto` as its page's content.
std::unique_ptr<Objeto> Le(const std::string& pagina, const std::string& codigo = "200") {
    const Registro& r = tms::cte::Registro();
    // The fragment passed in may use the prefixes bound here: a for the envelope and page, c for
    // the CT-e, and i for array items such as i:int. Here i is not the XML Schema instance prefix,
    // so i:nil would not mean nil in these pages.
    const auto d = xml::Documento::Le(
        "<BuscarCTesPorCargaResponse xmlns=\"http://tempuri.org/\" xmlns:a=\"" + kBase + "ZIZ.WebService\" xmlns:c=\"" +
        kBase + "Dominio.ObjetosDeValor.WebService.CTe\" xmlns:i=\"" +
        "http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
        "<BuscarCTesPorCargaResult><a:CodigoMensagem>" +
        codigo + "</a:CodigoMensagem><a:Mensagem/>" + pagina +
        "<a:Status>true</a:Status></BuscarCTesPorCargaResult></BuscarCTesPorCargaResponse>");
    return LeResultado(r, *r.AchaOperacao("BuscarCTesPorCarga"), d.Raiz());
}

// Builds one CT-e element. With a number of three digits the key has 31 + 3 + 10 = 44 digits, the
// length of a real access key; another length of number would change it. The extra content goes
// before Numero, so a PDF passed in arrives ahead of the number and both must still be read.
std::string CTe(const std::string& numero, const std::string& dentro) {
    return "<c:CTe><c:Chave>3526121234567800019957001000000" + numero + "1000000000</c:Chave>" + dentro + "<c:Numero>" +
           numero + "</c:Numero></c:CTe>";
}

// Runs one reading through pages that lack the whole object, lack the list, or hold fewer items
// than the total they state. The total is reported as sent and is never derived from the list.
TEST(CTeLeitura, PaginasComoOServicoAsManda) {
    // A PDF of 300 KB, every byte value in it.
    std::string pdf300 = "%PDF-1.4\n";
    while (pdf300.size() < 300 * 1024) pdf300.push_back(char(pdf300.size() % 256));
    // The text starts with 9 bytes and grows by its own size modulo 256, so the values run from 9
    // up, wrap at 256 and repeat. Its 307200 bytes divide by 3, which gives 409600 base64
    // characters with no padding.
    const std::string b64 = Base64(pdf300);
    const struct {
        std::string caso, pagina;
        bool comPagina;
        std::size_t itens;
        std::int32_t total;
    } casos[] = {
        {"sem Objeto", "", false, 0, 0},
        {"sem Itens", "<a:Objeto><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>", true, 0, 2},
        {"menos itens que o total",
         "<a:Objeto><a:Itens>" + CTe("101", "<c:PDF>" + b64 + "</c:PDF>") +
             "</a:Itens><a:NumeroTotalDeRegistro>3</a:NumeroTotalDeRegistro></a:Objeto>",
         true, 1, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(Le(c.pagina));
        EXPECT_EQ(envelope.Objeto_Specified(), c.comPagina);
        // Without the object there is no page to view, so the case ends here; going on would
        // dereference a null pointer.
        if (!c.comPagina) {
            EXPECT_EQ(envelope.Objeto(), nullptr);
            continue;
        }
        // ASSERT leaves the whole test, not just this case, which keeps the dereference below from
        // running on null.
        ASSERT_NE(envelope.Objeto(), nullptr);
        tms::cte::PaginacaoOfCTepIzbOyUQ2 pagina(*envelope.Objeto());
        EXPECT_EQ(pagina.NumeroTotalDeRegistro(), c.total);
        ASSERT_EQ(pagina.Itens().size(), c.itens);
        // Pages without items stop here, before the access to the first item.
        if (c.itens == 0) continue;
        tms::cte::CTe4 cte(*pagina.Itens()[0].objeto);
        EXPECT_EQ(cte.Numero(), 101);
        EXPECT_EQ(DeBase64(cte.PDF()), pdf300);
    }
}

// Three CT-es that each lack something else: the first has neither PDF nor XML, the second has a
// PDF but no XML and no orders, the third has XML and a situation outside the enumeration.
TEST(CTeLeitura, SemPdfSemXmlVariosPedidosESituacaoDesconhecida) {
    const std::string pagina =
        "<a:Objeto><a:Itens>" +
        CTe("201",
            "<c:DataEmissao>19/12/2026 09:12:00</c:DataEmissao><c:ProtocolosDePedidos><i:int>5501</i:int>"
            "<i:int>5502</i:int><i:int>5503</i:int></c:ProtocolosDePedidos>") +
        "<c:CTe><c:Numero>202</c:Numero><c:PDF>JVBERi0=</c:PDF><c:Serie>3</c:Serie>"
        "<c:SituacaoCTeSefaz>Cancelada</c:SituacaoCTeSefaz></c:CTe>"
        "<c:CTe><c:Numero>203</c:Numero><c:SituacaoCTeSefaz>EmAnaliseNaReceita</c:SituacaoCTeSefaz>"
        "<c:XML>&lt;cteProc/&gt;</c:XML></c:CTe>"
        "</a:Itens><a:NumeroTotalDeRegistro>3</a:NumeroTotalDeRegistro></a:Objeto>";
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(Le(pagina));
    ASSERT_NE(envelope.Objeto(), nullptr);
    const auto& itens = tms::cte::PaginacaoOfCTepIzbOyUQ2(*envelope.Objeto()).Itens();
    ASSERT_EQ(itens.size(), 3u);
    tms::cte::CTe4 a(*itens[0].objeto), b(*itens[1].objeto), c(*itens[2].objeto);
    EXPECT_EQ(a.Chave(), "35261212345678000199570010000002011000000000");
    EXPECT_EQ(a.DataEmissao(), "19/12/2026 09:12:00");
    ASSERT_EQ(a.ProtocolosDePedidos().size(), 3u);
    EXPECT_EQ(a.ProtocolosDePedidos()[0].inteiro, 5501);  // the window's rows follow the first
    // A missing text reads as an empty one, so the value alone cannot tell a PDF left out from an
    // empty PDF; the _Specified method does.
    EXPECT_FALSE(a.PDF_Specified());
    EXPECT_EQ(a.PDF(), "");
    EXPECT_FALSE(a.XML_Specified());
    EXPECT_EQ(b.Serie(), 3);
    EXPECT_EQ(b.SituacaoCTeSefaz(), tms::cte::SituacaoCTeSefaz::Cancelada);
    // Eight base64 characters with one padding sign decode to five bytes, the start of a PDF
    // header.
    EXPECT_EQ(DeBase64(b.PDF()), "%PDF-");
    EXPECT_FALSE(b.XML_Specified());
    EXPECT_TRUE(b.ProtocolosDePedidos().empty());
    // A situation a newer service sends is absent, the rest of the CT-e as sent.
    EXPECT_FALSE(c.SituacaoCTeSefaz_Specified());
    // The document travels as escaped text inside its element, and the reader gives it back with
    // the entities resolved.
    EXPECT_EQ(c.XML(), "<cteProc/>");
    EXPECT_FALSE(c.PDF_Specified());
    EXPECT_EQ(c.Numero(), 203);
}

// Codes 0 to 299 are success to the window; 300 and -1 are failures the envelope carries.
TEST(CTeLeitura, CodigosPeloEnvelope) {
    // The codes are put into the answer as text and must come back as the same numbers. Reading
    // them throws nothing, so judging a code is left to the caller.
    for (const char* codigo : {"299", "300", "-1"}) {
        tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(Le("", codigo));
        EXPECT_EQ(envelope.CodigoMensagem(), std::stoi(codigo));
        EXPECT_TRUE(envelope.CodigoMensagem_Specified());
    }
}

// A Boolean payload the answer leaves out reads false, its presence clear.
TEST(CTeLeitura, RetornoBooleanoSemObjeto) {
    const Registro& r = tms::cte::Registro();
    const auto d = xml::Documento::Le(
        "<ConfirmarIntegracaoCTeComplementarResponse "
        "xmlns=\"http://tempuri.org/\"><ConfirmarIntegracaoCTeComplementarResult "
        "xmlns:a=\"" +
        kBase +
        "ZIZ.WebService\"><a:CodigoMensagem>200</a:CodigoMensagem></ConfirmarIntegracaoCTeComplementarResult>"
        "</ConfirmarIntegracaoCTeComplementarResponse>");
    const auto lido = LeResultado(r, *r.AchaOperacao("ConfirmarIntegracaoCTeComplementar"), d.Raiz());
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->Tipo().nome, "RetornoOfboolean2");
    // Presence and value are asked separately, since a payload of false that was sent would give
    // the same value as one left out.
    EXPECT_FALSE(lido->Presente("Objeto"));
    EXPECT_FALSE(lido->Booleano("Objeto"));
}

// A party's bank account names its holder, a party again: a tree nested as deep as any
// real answer reads, one nested past the XML reader's depth bound is refused as garbage
// (never a stack overflow).
std::string Aninhado(int niveis) {
    std::string abre, fecha;
    // Each level adds two elements. Around them stand the response, result, object, list, CT-e and
    // sender, with the name innermost: 20 levels make 6 + 40 + 1 = 47 nested elements, and 60 make
    // 127.
    for (int k = 0; k < niveis; ++k) {
        abre += "<p:DadosBancarios><p:PortadorConta>";
        fecha += "</p:PortadorConta></p:DadosBancarios>";
    }
    return "<a:Objeto><a:Itens><c:CTe><c:Remetente xmlns:p=\"" + kBase +
           "Dominio.ObjetosDeValor.Embarcador.Pessoas\">" + abre + "<p:RazaoSocial>fundo</p:RazaoSocial>" + fecha +
           "</c:Remetente></c:CTe></a:Itens></a:Objeto>";
}

TEST(CTeLeitura, PessoaEContaBancariaComLimiteDeProfundidade) {
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(Le(Aninhado(20)));
    ASSERT_NE(envelope.Objeto(), nullptr);
    tms::cte::CTe4 cte(*tms::cte::PaginacaoOfCTepIzbOyUQ2(*envelope.Objeto()).Itens().at(0).objeto);
    // The descent goes by member name on the raw object, because the same two steps repeat at each
    // level: from the party to its account, then to the account's holder. After 20 rounds the
    // pointer stands on the innermost party, the one that has a name.
    const Objeto* p = cte.Bruto().Filho("Remetente");
    for (int k = 0; k < 20; ++k) {
        ASSERT_NE(p, nullptr);
        const Objeto* conta = p->Filho("DadosBancarios");
        ASSERT_NE(conta, nullptr) << k;
        p = conta->Filho("PortadorConta");
    }
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Texto("RazaoSocial"), "fundo");
    // 127 nested elements are already refused, and 40007 must end in the same exception. Raising
    // the reader's bound past 127 would break the first of these.
    EXPECT_THROW(Le(Aninhado(60)), xml::EXml);
    EXPECT_THROW(Le(Aninhado(20000)), xml::EXml);
}

// Puts two CT-es on the loopback service under load 40417 and hands out interfaces bound to it.
// The tests start from these two and may replace the answer of an operation.
class CTeFake : public ::testing::Test {
protected:
    CTeFake() {
        fake_tms::ConhecimentoFake a;
        a.numero = 1201;
        a.serie = 1;
        a.chave = "35261212345678000199570010000012011000012015";
        a.dataEmissao = "19/12/2026 08:40:00";
        a.situacao = "Autorizada";
        a.protocolosDePedidos = {88001, 88002};
        // The bytes above 127 are not valid UTF-8, so this content can cross the XML only as
        // base64. The length is given explicitly and must stay equal to the one in the comparison
        // further down.
        a.pdf = std::string("%PDF-1.4\n\xE2\xE3\xCF\xD3\n1 0 obj", 20);
        a.xml = "<cteProc versao=\"4.00\"/>";
        // The second starts as a copy, so whatever is not set again, such as the XML and the issue
        // date, is equal in both.
        fake_tms::ConhecimentoFake b = a;
        b.numero = 1202;
        b.serie = 2;
        b.chave = "35261212345678000199570020000012021000012020";
        b.situacao = "Cancelada";
        b.protocolosDePedidos = {88003};
        // Clears the optional, which stands for no PDF at all; an empty string would be a PDF that
        // is present and empty.
        b.pdf.reset();
        // The order of the list matters: the start position of a request counts along it, so 0
        // begins at 1201 and 1 at 1202.
        servico.DefineCTes(40417, {a, b});
    }

    // Builds a new client with the caller's options for each call. Inside the fixture's tests this
    // member hides the free function of the same name that writes XML.
    std::unique_ptr<tms::cte::ICTe> CTe(net::OpcoesSoapDocumento o) const {
        // The client is made with this unit's registry, since GetICTe refuses one of another unit.
        return tms::cte::GetICTe(false, fake.Endereco(tms::cte::kArquivoServico),
                                 std::make_shared<net::ClienteSoapDocumento>(tms::cte::Registro(), std::move(o)));
    }

    // Must be declared before servico, which is built from it and destroyed first. Both exist
    // before the constructor's body runs, so the body can already fill the service.
    fake_tms::FakeTms fake;
    fake_tms::CTeFake servico{fake, tms::cte::Registro()};
};

TEST_F(CTeFake, CTesDaCargaComXmlEPdf) {
    auto cte = CTe(tms::testes::OpcoesDoFake(fake));
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(
        cte->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::Todos, 0, 12));
    EXPECT_EQ(envelope.CodigoMensagem(), 200);
    // Takes the latest request the service received, which is the call just made. Its header and
    // body are checked before the next call adds another.
    const auto chamada = fake.Chamadas().back();
    // SOAP 1.2 carries the action in the content type.
    EXPECT_NE(chamada->tipoConteudo.find("action=\"http://tempuri.org/ICTe/BuscarCTesPorCarga\""), std::string::npos)
        << chamada->tipoConteudo;
    // The parameters are expected side by side and in the contract's order, with the enumeration
    // as its name and not as 3.
    EXPECT_NE(chamada->corpo.find("<protocoloIntegracaoCarga>40417</protocoloIntegracaoCarga><tipoDocumentoRetorno>"
                                  "Todos</tipoDocumentoRetorno><inicio>0</inicio><limite>12</limite>"),
              std::string::npos)
        << chamada->corpo;
    ASSERT_NE(envelope.Objeto(), nullptr);
    tms::cte::PaginacaoOfCTepIzbOyUQ2 pagina(*envelope.Objeto());
    EXPECT_EQ(pagina.NumeroTotalDeRegistro(), 2);
    ASSERT_EQ(pagina.Itens().size(), 2u);
    tms::cte::CTe4 a(*pagina.Itens()[0].objeto), b(*pagina.Itens()[1].objeto);
    EXPECT_EQ(a.Numero(), 1201);
    EXPECT_EQ(a.Serie(), 1);
    EXPECT_EQ(a.Chave(), "35261212345678000199570010000012011000012015");
    EXPECT_EQ(a.SituacaoCTeSefaz(), tms::cte::SituacaoCTeSefaz::Autorizada);
    EXPECT_EQ(a.DataEmissao(), "19/12/2026 08:40:00");
    EXPECT_EQ(DeBase64(a.PDF()), std::string("%PDF-1.4\n\xE2\xE3\xCF\xD3\n1 0 obj", 20));
    EXPECT_EQ(a.XML(), "<cteProc versao=\"4.00\"/>");
    ASSERT_EQ(a.ProtocolosDePedidos().size(), 2u);
    EXPECT_EQ(a.ProtocolosDePedidos()[0].inteiro, 88001);
    EXPECT_EQ(b.SituacaoCTeSefaz(), tms::cte::SituacaoCTeSefaz::Cancelada);
    // The second CT-e was stored without a PDF, so asking for everything does not produce an empty
    // element for it.
    EXPECT_FALSE(b.PDF_Specified());
    EXPECT_EQ(b.XML(), "<cteProc versao=\"4.00\"/>");

    // Only the XML asked for; from the second; another load has none.
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 soXml(
        cte->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::XML, 1, 12));
    tms::cte::PaginacaoOfCTepIzbOyUQ2 segunda(*soXml.Objeto());
    ASSERT_EQ(segunda.Itens().size(), 1u);
    EXPECT_EQ(tms::cte::CTe4(*segunda.Itens()[0].objeto).Numero(), 1202);
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 primeira(
        cte->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::XML, 0, 1));
    tms::cte::PaginacaoOfCTepIzbOyUQ2 umSo(*primeira.Objeto());
    ASSERT_EQ(umSo.Itens().size(), 1u);
    // The total counts the load's CT-es, not those on the page: one item was asked for and came,
    // yet the total stays 2.
    EXPECT_EQ(umSo.NumeroTotalDeRegistro(), 2);
    // This is CT-e 1201, which does have a PDF on the service. Its absence comes from the kind of
    // document asked for, not from the data.
    EXPECT_FALSE(tms::cte::CTe4(*umSo.Itens()[0].objeto).PDF_Specified());
    EXPECT_TRUE(tms::cte::CTe4(*umSo.Itens()[0].objeto).XML_Specified());
    tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 outra(
        cte->BuscarCTesPorCarga(99, tms::cte::TipoDocumentoRetorno::Todos, 0, 12));
    // An unknown load still answers with a page, only an empty one, so the object can be
    // dereferenced here.
    EXPECT_TRUE(tms::cte::PaginacaoOfCTepIzbOyUQ2(*outra.Objeto()).Itens().empty());
}

// Separates two kinds of trouble: codes inside an ordinary answer, which come back in the
// envelope, and failures of the call itself, which ConfereFalhas goes through.
TEST_F(CTeFake, CodigosFalhasTempoELixo) {
    for (int codigo : {299, 300, -1}) {
        fake_tms::Resposta r;
        r.codigo = codigo;
        r.mensagem = codigo == 299 ? "Sucesso" : "Carga sem CT-e emitido";
        fake.DefineResposta("BuscarCTesPorCarga", r);
        tms::cte::RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2 envelope(
            CTe(tms::testes::OpcoesDoFake(fake))
                ->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::Todos, 0, 5));
        EXPECT_EQ(envelope.CodigoMensagem(), codigo);
        EXPECT_EQ(envelope.Mensagem(), r.mensagem);
        // The prepared answer has no payload, so the object is null even for 299. A success code
        // alone does not promise a page.
        EXPECT_EQ(envelope.Objeto(), nullptr);
    }
    // The options come from the helper, so a new client is built on each run. The capture is
    // needed because CTe is a member of the fixture.
    tms::testes::ConfereFalhas(fake, "BuscarCTesPorCarga", [&](const auto& opcoes) {
        CTe(opcoes)->BuscarCTesPorCarga(40417, tms::cte::TipoDocumentoRetorno::Todos, 0, 5);
    });
    // The message has to name the service and its file. Both come from the arguments GetICTe
    // passes on, "de CT-e" and kArquivoServico, so changing either changes this text.
    EXPECT_NE(tms::testes::ErroSemToken<core::Exception>(fake, [] { tms::cte::GetICTe(false, ""); })
                  .find("O endereço do serviço de CT-e (CTe.svc) não foi configurado"),
              std::string::npos);
}

}  // namespace
