// The registry, the generic object, the one writer and the one reader, on a small unit of
// their own: two classes of one XML name in two namespaces, an enumeration with an accented
// value, an array of ints in the Arrays namespace and one of objects.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/SoapDocumento.h"
#include "platform/net/contract/Objeto.h"
#include "platform/net/contract/Registro.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"

namespace {

using namespace net::contrato;

// The membro order is the element order the tests expect, whatever order the setters run in. A
// member without opt, like Conta in Conta2, is written even when unset and is demanded by a strict
// read; nil allows xsi:nil. Both valores lines feed one enumeration: the tests use Poupança from
// the first and Salario from the second.
constexpr const char* kTabela = R"(unidade Teste
espaco Servico http://tempuri.org/
espaco A urn:a
espaco B urn:b
espaco Arrays http://schemas.microsoft.com/2003/10/Serialization/Arrays
interface ITeste {00000000-0000-0000-0000-000000000001} Servico ITeste/%operationName% document utf-8 Teste BasicHttpBinding_ITeste

enumeracao TipoContaBanco TipoContaBanco A
  valores Nenhum Corrente Poupança
  valores Salario
arranjo ArrayOfint ArrayOfint Arrays int int
arranjo ArrayOfVeiculo ArrayOfVeiculo A Veiculo4 Veiculo

classe Pessoa2 Pessoa Pessoa B
  membro Idade int opt
  membro Nome string opt nil

classe Veiculo4 Veiculo2 Veiculo A
  membro Dono Pessoa2 opt nil
  membro Placa string opt
  membro Reboques ArrayOfVeiculo opt nil

classe Veiculo3 Veiculo Veiculo B
  membro Placa string opt

classe Conta2 Conta Conta A
  membro Arquivo base64Binary opt
  membro Ativa boolean opt
  membro Conta string
  membro Data dateTime opt
  membro Numeros ArrayOfint opt nil
  membro Saldo decimal opt
  membro Taxa double opt
  membro Tipo TipoContaBanco opt

classe RetornoOfint2 RetornoOfint RetornoOfint B
  membro CodigoMensagem int opt
  membro Objeto int opt

operacao Pessoa RetornoOfint2 opt nil
  parametro p Pessoa2 espaco=B nil
operacao Grava RetornoOfint2 opt nil
  parametro conta Conta2 espaco=A nil
  parametro codigos ArrayOfint espaco=Arrays item=int nil
  parametro quantidade int
  parametro valor decimal nil
operacao Veiculos RetornoOfint2 opt nil
  parametro a Veiculo4 espaco=A nil
  parametro b Veiculo3 espaco=B nil
operacao Nada RetornoOfint2 opt nil
)";

// Loaded on first use and shared by the tests as a constant, so no test can change the tables for
// another.
const Registro& Unidade() {
    static const auto r = Registro::Carrega("Teste", {{"teste.tabela", kTabela}});
    return *r;
}

// Builds the vector by moving, because a Valor may own an object and an initializer list could
// only copy its elements. The fold keeps the argument order, and no arguments give an empty
// vector, as the operation Nada needs.
template <class... V>
std::vector<Valor> Lista(V... v) {
    std::vector<Valor> r;
    (r.push_back(std::move(v)), ...);
    return r;
}

// The name must be an operation of kTabela, since the pointer found is dereferenced at once. The
// values must follow the order of its parametro lines.
template <class... V>
std::string Chamada(const char* op, V... v) {
    return EscreveChamada(Unidade(), *Unidade().AchaOperacao(op), Lista(std::move(v)...));
}

std::unique_ptr<Objeto> Pessoa() { return Objeto::Novo(Unidade(), "Pessoa2"); }

// Stops before the closing bracket so that each expectation can finish the tag. It fits only calls
// that use urn:b and no nil: with a nil, the declaration of i comes before q1 because prefixes are
// listed by URI.
const std::string kAbreP = "<Pessoa xmlns=\"http://tempuri.org/\" xmlns:q1=\"urn:b\"";
const std::string kXsi = " xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Each row: what the caller set, and the call's body exactly as the writer puts it.
TEST(EscritaContrato, CadaValorComoVaiNoFio) {
    auto vazio = Pessoa();
    auto textoVazio = Pessoa();
    textoVazio->DefineTexto("Nome", "");
    auto nulo = Pessoa();
    // An explicit null differs from a member never set: it is present and goes as nil, while the
    // unset one is left out.
    nulo->DefineNulo("Nome");
    auto zero = Pessoa();
    // Zero is a value like any other once set, so Idade must appear in the output.
    zero->DefineInteiro("Idade", 0);
    zero->DefineTexto("Nome", "Zé & <filhos>\r");
    // Both members are optional and unset, so nothing asks for urn:b and its prefix is not
    // declared.
    EXPECT_EQ(Chamada("Pessoa", DeObjeto(std::move(vazio))), "<Pessoa xmlns=\"http://tempuri.org/\"><p/></Pessoa>");
    EXPECT_EQ(Chamada("Pessoa", DeObjeto(std::move(textoVazio))), kAbreP + "><p><q1:Nome/></p></Pessoa>");
    EXPECT_EQ(Chamada("Pessoa", DeObjeto(std::move(nulo))), "<Pessoa xmlns=\"http://tempuri.org/\"" + kXsi + " xmlns:q1=\"urn:b\"><p><q1:Nome i:nil=\"true\"/></p></Pessoa>");
    EXPECT_EQ(Chamada("Pessoa", DeObjeto(std::move(zero))),
              kAbreP + "><p><q1:Idade>0</q1:Idade><q1:Nome>Zé &amp; &lt;filhos&gt;&#13;</q1:Nome></p></Pessoa>");
    // A null object pointer makes the parameter itself nil, because p is marked nil in the table.
    EXPECT_EQ(Chamada("Pessoa", DeObjeto(nullptr)),
              "<Pessoa xmlns=\"http://tempuri.org/\"" + kXsi + "><p i:nil=\"true\"/></Pessoa>");
    // The operation element is put together by EscreveChamada itself, so even without content it
    // has a separate end tag, unlike the elements inside it.
    EXPECT_EQ(Chamada("Nada"), "<Nada xmlns=\"http://tempuri.org/\"></Nada>");
}

TEST(EscritaContrato, EnumeracaoArranjoDecimalDataEBytes) {
    // The setters run out of class order on purpose of no member: the expected text below has
    // Arquivo first and Tipo last, as the table lists them.
    auto conta = Objeto::Novo(Unidade(), "Conta2");
    conta->DefineEnum("Tipo", "Poupança");
    conta->DefineDataHora("Data", "2026-12-19T10:15:00-03:00");
    conta->DefineDecimalTexto("Saldo", "1234.50");
    conta->DefineBooleano("Ativa", false);
    // Six bytes are two full groups of three, hence eight base64 characters and no padding.
    conta->DefineBytes("Arquivo", "<NFe/>");
    conta->DefineReal("Taxa", 0.1);
    // An empty array that was set is present, so its element is written empty instead of being
    // left out.
    conta->DefineItens("Numeros", {});
    // The quantity is the lowest value a 32-bit int holds, the edge that must still pass.
    const std::string corpo = Chamada("Grava", DeObjeto(std::move(conta)), Itens(Lista(Inteiro(3), Inteiro(7))),
                                                 Inteiro(-2147483648LL), Nulo());
    // Prefix numbers follow first use, so urn:a is q1 and the Arrays namespace q2, but the
    // declarations are sorted by URI, which puts q2 first, then i, then q1. Conta was never set
    // and still appears empty, being required.
    EXPECT_EQ(corpo,
              "<Grava xmlns=\"http://tempuri.org/\" xmlns:q2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\""
              + kXsi + " xmlns:q1=\"urn:a\"><conta><q1:Arquivo>PE5GZS8+</q1:Arquivo><q1:Ativa>false</q1:Ativa>"
              "<q1:Conta/><q1:Data>2026-12-19T10:15:00-03:00</q1:Data><q1:Numeros/><q1:Saldo>1234.50</q1:Saldo>"
              "<q1:Taxa>0.1</q1:Taxa><q1:Tipo>Poupança</q1:Tipo></conta><codigos><q2:int>3</q2:int><q2:int>7</q2:int>"
              "</codigos><quantidade>-2147483648</quantidade><valor i:nil=\"true\"/></Grava>");
    // "Poupança" goes as UTF-8: ç is C3 A7.
    EXPECT_NE(corpo.find("Poupan\xC3\xA7" "a"), std::string::npos);
}

TEST(EscritaContrato, DecimaisDigitoPorDigito) {
    // ±0.digits × 10^exponent, worked by hand.
    const struct {
        // The exponent places the point: "12345" with 2 is 0.12345 × 100 = 12.345, and "5" with -1
        // is 0.5 × 0.1 = 0.05. The case of 21 digits is beyond a 64-bit integer and the precision
        // of a double, so it passes only if the digits stay text.
        core::DecimalDigits d;
        std::string texto;
    } casos[] = {
        {{"12345", 2, false}, "12.345"},
        {{"5", -1, true}, "-0.05"},
        {{"1", 3, false}, "100"},
        {{"", 0, false}, "0"},
        {{"123456789012345678901", 21, false}, "123456789012345678901"},
    };
    // Each case goes both ways: digits to text, then that text back to the same digits, exponent
    // and sign.
    for (const auto& c : casos) {
        EXPECT_EQ(TextoDecimal(c.d), c.texto);
        const core::DecimalDigits volta = DigitosDecimais(c.texto);
        EXPECT_EQ(volta.digits, c.d.digits) << c.texto;
        EXPECT_EQ(volta.exponent, c.d.digits.empty() ? 0 : c.d.exponent) << c.texto;
        EXPECT_EQ(volta.negative, c.d.negative) << c.texto;
    }
    // Zeros at both ends carry no value and are dropped, leaving 12345. Three digits stand before
    // the point once the leading zeros are gone, so the exponent is 3: 0.12345 × 1000 = 123.45.
    EXPECT_EQ(DigitosDecimais("-000123.4500").digits, "12345");
    EXPECT_EQ(DigitosDecimais("-000123.4500").exponent, 3);
    // Exponents, decimal commas, doubled signs and a text without digits are not decimals here,
    // even where a double would take them.
    for (const char* ruim : {"", ".", "1e5", "1,5", "--1", "1.2.3", "NaN"}) EXPECT_FALSE(DecimalValido(ruim)) << ruim;
}

// Two contracts of the same XML name, each in its own namespace, and the children of a
// nested object in theirs.
TEST(EscritaContrato, CadaClasseNoSeuEspacoDeNomes) {
    // Dono is declared by Veiculo4 and so belongs to urn:a, while Nome inside it is declared by
    // Pessoa2 and belongs to urn:b.
    auto a = Objeto::Novo(Unidade(), "Veiculo4");
    a->DefineTexto("Placa", "ABC1D23");
    auto dono = Pessoa();
    dono->DefineTexto("Nome", "Ana");
    a->DefineObjeto("Dono", std::move(dono));
    auto b = Objeto::Novo(Unidade(), "Veiculo3");
    b->DefineTexto("Placa", "XYZ9K88");
    // The second vehicle reuses q2, already registered for the owner's Nome, so each namespace is
    // declared once for the whole call.
    EXPECT_EQ(Chamada("Veiculos", DeObjeto(std::move(a)), DeObjeto(std::move(b))),
              "<Veiculos xmlns=\"http://tempuri.org/\" xmlns:q1=\"urn:a\" xmlns:q2=\"urn:b\"><a><q1:Dono><q2:Nome>Ana"
              "</q2:Nome></q1:Dono><q1:Placa>ABC1D23</q1:Placa></a><b><q2:Placa>XYZ9K88</q2:Placa></b></Veiculos>");
}

TEST(ObjetoContrato, SettersConferemOTipoEOFilhoTrocadoESolto) {
    auto v = Objeto::Novo(Unidade(), "Veiculo4");
    EXPECT_FALSE(v->Presente("Placa"));
    // Reading an unset text gives an empty string instead of failing; Presente is what tells unset
    // from empty.
    EXPECT_EQ(v->Texto("Placa"), "");
    EXPECT_THROW(v->DefineInteiro("Placa", 1), EContrato);
    EXPECT_THROW(v->DefineTexto("Cor", "azul"), EContrato);
    // The member expects a Pessoa2, so an object of another class is refused when it is set,
    // before any writing.
    EXPECT_THROW(v->DefineObjeto("Dono", Objeto::Novo(Unidade(), "Veiculo3")), EContrato);
    auto conta = Objeto::Novo(Unidade(), "Conta2");
    EXPECT_EQ(conta->Enum("Tipo"), "Nenhum");  // a fresh member holds the first value
    // The name lacks the cedilla; enumeration names must match exactly.
    EXPECT_THROW(conta->DefineEnum("Tipo", "Poupanca"), EContrato);
    EXPECT_THROW(conta->DefineDecimalTexto("Saldo", "1,5"), EContrato);
    // One above the largest 32-bit int. The other three arguments are acceptable for their
    // parameters, so the range of quantidade is what must raise the error.
    EXPECT_THROW(Chamada("Grava", Nulo(), Itens(std::vector<Valor>{}), Inteiro(2147483648LL), Nulo()), EContrato);
    // One value for four parameters: the count is checked before anything is written.
    EXPECT_THROW(Chamada("Grava", Nulo()), EContrato);
    // A trailer whose model is replaced: the first model goes with the replacement, the
    // tree goes with its root (the sanitizer tree sees a leak or a double free).
    std::vector<Valor> reboques;
    for (int i = 0; i < 2; ++i) {
        auto r = Objeto::Novo(Unidade(), "Veiculo4");
        r->DefineObjeto("Dono", Pessoa());
        // The second call replaces the owner set just before, which must release the first one
        // exactly once.
        r->DefineObjeto("Dono", Pessoa());
        reboques.push_back(DeObjeto(std::move(r)));
    }
    v->DefineItens("Reboques", std::move(reboques));
    EXPECT_EQ(v->ItensDe("Reboques").size(), 2u);
    // The nested owner must still be reachable after its trailer was moved into a value, into the
    // vector and into the member.
    EXPECT_NE(v->ItensDe("Reboques")[1].objeto->Filho("Dono"), nullptr);
}

// Leaves the response, the body and the envelope open. LeGrava closes them, and one refused case
// uses the text alone as a truncated document.
const std::string kResposta =
    "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><GravaResponse xmlns=\"http://tempuri.org/\">";

// Reads an answer to Grava whose response element contains the given text. The query string in the
// address is there so that a test can look for it in error messages.
std::unique_ptr<Objeto> LeGrava(const std::string& dentro) {
    return LeRespostaDocumento(Unidade(), net::VersaoSoap::Soap12, *Unidade().AchaOperacao("Grava"),
                               kResposta + dentro + "</GravaResponse></s:Body></s:Envelope>", "https://tms.exemplo/x.svc?k=1");
}

TEST(LeituraContrato, DesconhecidosPuladosAusentesComoNovosSemResultadoSemObjeto) {
    // The member in its class's namespace is read; the same name in another namespace, and
    // one inside an unknown element, are not.
    auto r = LeGrava("<GravaResult xmlns:b=\"urn:b\" xmlns:z=\"urn:z\"><b:CodigoMensagem> 201 </b:CodigoMensagem>"
                     "<b:Extra><b:CodigoMensagem>8</b:CodigoMensagem></b:Extra><z:CodigoMensagem>9</z:CodigoMensagem>"
                     "<CodigoMensagem>7</CodigoMensagem></GravaResult>");
    ASSERT_NE(r, nullptr);
    // The spaces around 201 are trimmed before conversion. The other three elements carry 8, 9 and
    // 7, so taking any of them by mistake would show in the value.
    EXPECT_EQ(r->Inteiro("CodigoMensagem"), 201);
    EXPECT_TRUE(r->Presente("CodigoMensagem"));
    // An unset member reports not present and still reads as zero, so a caller that must tell the
    // two apart has to ask Presente.
    EXPECT_FALSE(r->Presente("Objeto"));
    EXPECT_EQ(r->Inteiro("Objeto"), 0);
    // An absent result element and a nil one look the same to the caller: no object.
    EXPECT_EQ(LeGrava(""), nullptr);
    EXPECT_EQ(LeGrava("<GravaResult xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/>"), nullptr);
}

// The answers that are refused, each with its reason in words.
TEST(LeituraContrato, RespostasRecusadas) {
    // Each body is paired with a fragment of the message it must cause. The value 2147483648
    // converts well as 64 bits and fails only on the range of int, so its reason differs from that
    // of "x1".
    const struct {
        std::string corpo;
        std::string motivo;
    } casos[] = {
        {kResposta + "<GravaResult xmlns:b=\"urn:b\"><b:CodigoMensagem>x1</b:CodigoMensagem></GravaResult></GravaResponse>"
                     "</s:Body></s:Envelope>", "não é um número inteiro"},
        {kResposta + "<GravaResult xmlns:b=\"urn:b\"><b:CodigoMensagem>2147483648</b:CodigoMensagem></GravaResult>"
                     "</GravaResponse></s:Body></s:Envelope>", "fora da faixa"},
        {"<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>s:Receiver"
         "</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt\">Carga 12 não encontrada</s:Text></s:Reason></s:Fault>"
         "</s:Body></s:Envelope>", "O serviço recusou a chamada Grava: Carga 12 não encontrada"},
        {"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>", "outra versão"},
        {"<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><Outra/></s:Body></s:Envelope>",
         "não traz o elemento GravaResponse"},
        {"<html>Erro</html>", "não é um envelope SOAP"},
        {kResposta, "não pôde ser lida"},
    };
    for (const auto& c : casos) {
        try {
            // Failures of the envelope, of the XML and of the contract values must all arrive as
            // net::ESoap, the one type caught here; any other type would escape and fail the test.
            LeRespostaDocumento(Unidade(), net::VersaoSoap::Soap12, *Unidade().AchaOperacao("Grava"), c.corpo,
                                "https://tms.exemplo/x.svc?k=1");
            ADD_FAILURE() << c.motivo;
        } catch (const net::ESoap& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
            // The message must not repeat the query string of the service address.
            EXPECT_EQ(std::string(e.what()).find("k=1"), std::string::npos) << e.what();
        }
    }
}

// The fake's check of a request: what a lenient read passes over, a strict one refuses.
TEST(LeituraContrato, LeituraEstritaDaChamada) {
    const Operacao& grava = *Unidade().AchaOperacao("Grava");
    // Wraps the parameters in a Grava element whose default namespace is the interface's, so
    // unprefixed parameters match, and declares the prefixes the cases use. The parsed document
    // stays alive until LeParametros has returned.
    auto le = [&](const std::string& dentro) {
        const auto d = xml::Documento::Le("<Grava xmlns=\"http://tempuri.org/\" xmlns:a=\"urn:a\" xmlns:r=\""
                                          "http://schemas.microsoft.com/2003/10/Serialization/Arrays\" xmlns:i=\""
                                          "http://www.w3.org/2001/XMLSchema-instance\">" + dentro + "</Grava>");
        return LeParametros(Unidade(), grava, d.Raiz());
    };
    // Correct forms of the last three parameters, so a case that appends them can fail only in
    // conta.
    const std::string resto = "<codigos><r:int>3</r:int></codigos><quantidade>1</quantidade><valor>2.5</valor>";
    // The members come in class order with optional ones left out, which a strict read allows. "1"
    // is a valid boolean, hence the true expected below.
    const auto ok = le("<conta><a:Ativa>1</a:Ativa><a:Conta>x</a:Conta><a:Tipo>Salario</a:Tipo></conta>" + resto);
    ASSERT_EQ(ok.size(), 4u);
    EXPECT_EQ(ok[0].objeto->Enum("Tipo"), "Salario");
    EXPECT_TRUE(ok[0].objeto->Booleano("Ativa"));
    EXPECT_EQ(ok[1].itens.at(0).inteiro, 3);
    EXPECT_EQ(ok[3].texto, "2.5");
    // One pair shows the order of the checks: "sim" in an Ativa placed after Conta is refused for
    // its position, before its value is read; in the right place it is refused as a boolean. An
    // unprefixed Conta or int falls into the default namespace and so counts as unexpected.
    const struct {
        std::string dentro;
        std::string motivo;
    } casos[] = {
        {"<conta><a:Conta>x</a:Conta><a:Cor>azul</a:Cor></conta>" + resto, "elemento inesperado \"Cor\""},
        {"<conta><a:Conta>x</a:Conta><a:Ativa>true</a:Ativa></conta>" + resto, "fora da ordem"},
        {"<conta><a:Ativa>true</a:Ativa></conta>" + resto, "falta o elemento obrigatório Conta"},
        {"<conta><a:Conta>x</a:Conta><a:Tipo>Poupanca</a:Tipo></conta>" + resto, "não é um valor de TipoContaBanco"},
        {"<conta><Conta>x</Conta></conta>" + resto, "elemento inesperado"},
        {"<conta><a:Conta>x</a:Conta><a:Saldo>1e3</a:Saldo></conta>" + resto, "não é um número decimal"},
        {"<conta><a:Conta>x</a:Conta></conta><codigos><int>3</int></codigos><quantidade>1</quantidade><valor/>",
         "elemento inesperado \"int\""},
        {"<conta><a:Conta>x</a:Conta></conta><quantidade>1</quantidade>", "falta o parâmetro codigos"},
        {"<conta i:nil=\"true\"/><codigos/><quantidade i:nil=\"true\"/><valor/>", "quantidade: não aceita nulo"},
        {"<conta><a:Conta>x</a:Conta><a:Ativa>sim</a:Ativa></conta>" + resto, "fora da ordem"},
        {"<conta><a:Ativa>sim</a:Ativa><a:Conta>x</a:Conta></conta>" + resto, "não é true nem false"},
    };
    for (const auto& c : casos) {
        try {
            le(c.dentro);
            // Reached only when the strict read accepted the request; the motive tells which case
            // it was.
            ADD_FAILURE() << c.motivo;
        } catch (const EContrato& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
    }
}

// "\#" in a word is a "#" of its text; a word that begins with "#" still starts a comment.
TEST(RegistroContrato, UmaCerquilhaEscapadaEhTexto) {
    // The doubled backslash is C++ escaping, so the table holds "\#". The same text has two real
    // comments, after the namespace and at the end of the interface line.
    const auto r = Registro::Carrega(
        "T", {{"t", "unidade T\nespaco S urn:s  # o serviço\ninterface I {1} S \\#%operationName% rpc utf-8 T P # ação\n"
                    "operacao Consulta string opt\n"}});
    const Operacao* op = r->AchaOperacao("Consulta");
    ASSERT_NE(op, nullptr);
    // The action is the interface's namespace, the literal "#" and the operation name put in place
    // of %operationName%.
    EXPECT_EQ(op->acao, "urn:s#Consulta");
    // Looking up by action must return the very same operation object, not an equal one.
    EXPECT_EQ(r->OperacaoDaAcao("urn:s#Consulta"), op);
    // The comment and the spaces before it are not part of the namespace.
    EXPECT_EQ(r->Servico().espaco, "urn:s");
}

// Tables that break the format's rules are refused at load, saying where.
TEST(RegistroContrato, TabelasRecusadas) {
    const std::string base = "unidade T\nespaco S urn:s\nespaco A urn:a\ninterface I {1} S I/%operationName% document utf-8 T P\n";
    const struct {
        std::string texto;
        std::string motivo;
    } casos[] = {
        {base + "classe X2 X X A\n  membro M Y2 opt\n", "tipo desconhecido \"Y2\""},
        {base + "classe X2 X X A\nclasse Z2 Z X A\n", "mesmo tipo XML \"X\""},
        {base + "classe X2 X X Q\n", "espaço de nomes desconhecido \"Q\""},
        {base + "classe X2 X X A\n  membro M int opt\n  membro M int\n", "membro M declarado duas vezes"},
        {base + "enumeracao E E A\n  valores a b a\n", "valor a declarado duas vezes"},
        {base + "classe X2 X X A\noperacao O X2\n  parametro p X2 nil\n", "não é o do seu tipo"},
        {base + "classe X2 X X A\n  membro M int talvez\n", "teste.tabela:6: palavra desconhecida \"talvez\""},
        {base + "interface J {2} S J/x document utf-8 T P\n", "segunda interface"},
        {"unidade T\n", "nenhuma tabela declara a interface"},
    };
    // The reason is searched as a fragment, so the rest of the wording can change without touching
    // the cases.
    for (const auto& c : casos) {
        try {
            Registro::Carrega("T", {{"teste.tabela", c.texto}});
            ADD_FAILURE() << c.motivo;
        } catch (const EContrato& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
        }
    }
    // A pending class: usable as a name, refused as an object, and the list kept honest.
    const std::string comPendente = base + "classe X2 X X A\n  membro M Y2 opt nil\n";
    // The third argument names classes that may be used without being declared. The same use of Y2
    // without it is the first refused case above.
    const auto r = Registro::Carrega("T", {{"t", comPendente}}, {"Y2"});
    EXPECT_EQ(r->Pendentes(), std::vector<std::string>{"Y2"});
    EXPECT_THROW(Objeto::Novo(*r, "Y2"), EContrato);
    // W2 is listed as pending but no table uses it, so the load fails; a stale entry cannot stay
    // in the list.
    EXPECT_THROW(Registro::Carrega("T", {{"t", comPendente}}, {"Y2", "W2"}), EContrato);
    // Y2 is declared here and still listed as pending, a contradiction that is also refused.
    EXPECT_THROW(Registro::Carrega("T", {{"t", comPendente + "classe Y2 Y Y A\n"}}, {"Y2"}), EContrato);
}

}  // namespace
