/*
 * Sends a load list to a monitoring service over SOAP as one trip, or cancels such a trip, and
 * records the outcome in the database. Sending reads the company's settings, fills a trip object
 * from the queries, makes an XML copy of it, calls the service and stores both copies with the
 * protocol. The objects are filled by member name against the service's registered classes. The
 * XML copies are for the record only: the client receives the object itself, not that text.
 * Ordinary errors come back in the result's message, while aborts pass through to the caller.
 */
#include "integrations/trips/U_IntegracaoMonitoramento.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "integrations/trips/ContextoMonitoramento.h"
#include "integrations/trips/U_IntegracaoMonitoramento.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/net/SoapDocumento.h"
#include "platform/ui/Services.h"
#include "shell/GlobalSessao.h"

namespace integrations::viagens {

namespace viagem_soap {

namespace sql = U_IntegracaoMonitoramento_sql;
namespace ct = net::contrato;

// The SOAP 1.1 envelope namespace, matching the version chosen in Cliente.
const char* const kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";

std::string Texto(db::Query& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
std::int64_t Inteiro(db::Query& q, const char* campo) {
    // Null and zero become the same value; the tests on LOCAL_ENTREGA further down rely on that,
    // taking 0 as "no delivery place".
    db::Field* f = q.FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
}

// The database's date and time as the service reads it: no zone conversion; an empty one
// is the zero date.
std::string Iso(core::TDateTime t) { return core::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss.zzz\"Z\"", t); }
core::TDateTime Data(db::Query& q, const char* campo) {
    // 0.0 doubles as "no date": it loses to later dates when the greatest is taken, and Itens
    // tests for it before counting days.
    db::Field* f = q.FieldByName(campo);
    return f->IsNull() ? 0.0 : f->AsDateTime();
}

// Decimals go digit for digit as the database keeps them (15 significant digits).
ct::Valor Decimal(double v) { return ct::Decimal(core::DecimalDigitsOf(v)); }
// A decimal member from a column: an empty one goes without value when the member may be
// nil; a member that must have a number stops the trip, naming what is missing.
void DefineDecimal(ct::Objeto& o, const char* membro, db::Query& q, const char* campo, const std::string& onde) {
    db::Field* f = q.FieldByName(campo);
    if (!f->IsNull()) {
        // Define takes a position, not a name, so the member's index is looked up in the object's
        // own class first.
        o.Define(std::size_t(o.Tipo().Indice(membro)), Decimal(f->AsFloat()));
        return;
    }
    const auto& m = o.Tipo().membros[std::size_t(o.Tipo().Indice(membro))];
    // A null weight on invoice 1234, for example, gives "A nota 1234 não tem Peso para enviar." if
    // Peso may not be nil.
    if (!(m.bandeiras & ct::kNulavel))
        throw core::Exception(onde + " não tem " + membro + " para enviar.");
    o.DefineNulo(membro);
}
// Sums rounded as the pattern "0.0" rounds them: one decimal, halves away from zero.
ct::Valor UmaCasa(double soma) { return Decimal(core::RoundDecimal(soma, 1)); }

// A coordinate kept as text ("-20.4697", "-15,6"): 0 when empty.
ct::Valor Coordenada(const std::string& texto, const std::string& onde) {
    std::string t = core::Trim(texto);
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) return ct::DecimalTexto("0");
    // The message quotes the text as it was stored, before the comma was changed, so that the
    // record can be found and mended.
    if (!ct::DecimalValido(t)) throw core::Exception(onde + " tem a coordenada inválida \"" + texto + "\".");
    return ct::DecimalTexto(t);
}

void Nulos(ct::Objeto& o, std::initializer_list<const char*> membros) {
    for (const char* m : membros) o.DefineNulo(m);
}

// One invoice while the trip is being put together. The plain numbers serve for grouping and
// adding up; objeto is what will be sent. Holding a unique_ptr, a Nota can be moved but not
// copied.
struct Nota {
    std::int64_t sequencial = 0, pedido = 0, local = 0, cliente = 0;
    int ordem = 0;
    core::TDateTime estimativa = 0;
    double peso = 0, valor = 0;
    // Filled while the invoices are read, completed with its dates in the second pass, then moved
    // into the delivery, after which it is empty.
    std::unique_ptr<ct::Objeto> objeto;
};

// A delivery being gathered from its invoices. chave identifies the group; the texts and ordem
// hold the greatest value met so far and are final only after the last invoice has been read.
struct Entrega {
    std::string chave;
    int ordem = 0;
    std::string codigo, referencia, latitude, longitude, endereco, bairro, cidade;
    std::vector<Nota> notas;
};

std::unique_ptr<ct::Objeto> Novo(const char* classe) {
    return ct::Objeto::Novo(integrations::ravex::Registro(), classe);
}

// The invoice's product lines; the sequence is the service's byte (the 256th line is 0).
std::vector<ct::Valor> Itens(std::int64_t notaSaida, std::int64_t pedido, const std::string& numeroNota) {
    auto q = NovaQuery(sql::Itens);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(notaSaida);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    std::vector<ct::Valor> itens;
    // Taken once, so that the shelf life of each line is counted from the same moment.
    const core::TDateTime agora = core::Now();
    int linha = 0;
    for (q->Open(); !q->Eof(); q->Next()) {
        ++linha;
        auto i = Novo("Item");
        const std::string onde = "O item " + Texto(*q, "CODIGO_PRODUTO") + " da nota " + numeroNota;
        i->DefineInteiro("Sequencia", linha % 256);
        i->DefineTexto("Codigo", Texto(*q, "CODIGO_PRODUTO"));
        i->DefineTexto("Descricao", Texto(*q, "DESCRICAO"));
        i->DefineTexto("Unidade", Texto(*q, "UNIDADE"));
        DefineDecimal(*i, "Quantidade", *q, "QUANTIDADE", onde);
        DefineDecimal(*i, "PesoUnitario", *q, "PESO", onde);
        DefineDecimal(*i, "PesoTotalLiquido", *q, "PESO", onde);
        DefineDecimal(*i, "ValorUnitario", *q, "VALOR_UNITARIO", onde);
        i->Define(std::size_t(i->Tipo().Indice("CubagemUnitaria")), ct::DecimalTexto("0"));
        i->Define(std::size_t(i->Tipo().Indice("PesoLiquidoUnitario")), ct::DecimalTexto("0"));
        // Without a summary (the order has no item of the product) there is no gross weight.
        if (q->FieldByName("RESUMO")->IsNull()) throw core::Exception(onde + " não tem PesoTotalBruto para enviar.");
        // Gross weight is the shipped weight unless the lot has a weight of its own; then it is
        // tare plus lot, the lot's tare coming before the packaging's. With a lot of 100, no lot
        // tare and a packaging tare of 2.5, the result is 102.5.
        const double pesoLote = q->FieldByName("PESO_LOTE")->AsFloat();
        double bruto = q->FieldByName("PESO_EMBARCADO")->AsFloat();
        if (pesoLote != 0) {
            db::Field* tara = q->FieldByName("TARA_LOTE");
            bruto = (tara->IsNull() ? q->FieldByName("TARA_EMBALAGEM")->AsFloat() : tara->AsFloat()) + pesoLote;
        }
        i->Define(std::size_t(i->Tipo().Indice("PesoTotalBruto")), Decimal(core::DecimalValue(bruto)));
        const core::TDateTime validade = Data(*q, "VALIDADE");
        // Whole days, cut towards zero: 10.7 days left gives 10, and a product that expired a day
        // and a half ago gives -1. Without an expiry date it is 0.
        i->DefineInteiro("DiasValidade", validade == 0 ? 0 : std::int64_t(std::trunc(validade - agora)));
        i->DefineDataHora("FabricadoEm", Iso(Data(*q, "FABRICACAO")));
        i->DefineDataHora("ValidoAte", Iso(validade));
        i->DefineTexto("Lote", " ");
        itens.push_back(ct::DeObjeto(std::move(i)));
    }
    return itens;
}

}  // namespace viagem_soap
using namespace viagem_soap;

// Fills the trip in two passes. The first reads the invoices and groups them into deliveries; the
// second builds the deliveries, because their dates, totals and order are known only when the last
// invoice has been read. An exception leaves the trip partly filled, so the caller must then drop
// it.
void GerarXmlViagem(integrations::ravex::Viagem& viagem, std::int64_t romaneio) {
    ct::Objeto& v = viagem.Bruto();
    auto q = NovaQuery(sql::Viagem);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->Eof()) return;  // a load list without its required rows goes unfilled
    v.DefineTexto("Identificador", core::IntToStr(romaneio));
    for (const char* m : {"IdCliente", "IdEmbarcador", "IdUnidade", "IdCooperativa"}) v.DefineInteiro(m, 0);
    v.DefineTexto("CNPJUnidade", Texto(*q, "CGC"));
    v.DefineInteiro("IdTransportadora", Inteiro(*q, "SEQUENCIAL_TRANSPORTADORA"));
    v.DefineTexto("CodigoOrigem", Texto(*q, "CODIGO_MUNICIPIO_IBGE"));
    v.DefineTexto("Origem", " ");
    v.DefineTexto("Produto", " ");
    v.DefineTexto("Observacoes", " ");
    v.DefineTexto("CodigoDestino", Texto(*q, "CODIGO_REGIAO_VENDA"));
    v.DefineTexto("Destino", Texto(*q, "NOME_REGIAO"));
    v.DefineInteiro("TemperaturaMinima", Inteiro(*q, "TEMPERATURA_MINIMA"));
    v.DefineInteiro("TemperaturaMaxima", Inteiro(*q, "TEMPERATURA_MAXIMA"));
    v.DefineTexto("Motorista", Texto(*q, "MOTORISTA"));
    v.DefineTexto("Placa", Texto(*q, "PLACA_VEICULO"));
    v.DefineTexto("FoneMotorista", Texto(*q, "FONE_MOTORISTA"));
    v.DefineTexto("Tipo", Texto(*q, "TIPO_MONITORAMENTO"));
    DefineDecimal(v, "Peso", *q, "PESO_BRUTO", "A viagem do romaneio " + core::IntToStr(romaneio));
    v.Define(std::size_t(v.Tipo().Indice("Cubagem")), ct::DecimalTexto("0"));
    v.DefineInteiro("ViagemPrioritaria", 0);
    Nulos(v, {"InicioCarregamento", "FimCarregamento", "InicioPreFrio"});
    // One load list is one trip: a second row is a record to mend, not a trip to choose.
    q->Next();
    // Tested after the fields were copied, so the throw is what keeps a trip built from one of
    // several rows from being sent.
    if (!q->Eof())
        throw core::Exception("O romaneio " + core::IntToStr(romaneio) +
                              " tem mais de um registro de empresa, parâmetros, CEP, região, motorista ou pesagem.");

    // The invoices, grouped by delivery place (an order without one: its customer).
    auto n = NovaQuery(sql::Notas);
    n->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    std::vector<Entrega> entregas;
    // From group key to position in entregas. It holds good only until the sort below, which
    // changes the positions.
    std::map<std::string, std::size_t> porChave;
    core::TDateTime estimativaViagem = 0;
    for (n->Open(); !n->Eof(); n->Next()) {
        Nota nota;
        nota.sequencial = Inteiro(*n, "SEQUENCIAL_NOTA_SAIDA");
        nota.pedido = Inteiro(*n, "SEQUENCIAL_PEDIDO");
        nota.local = Inteiro(*n, "LOCAL_ENTREGA");
        nota.cliente = Inteiro(*n, "CODIGO_CLIENTE");
        nota.ordem = int(Inteiro(*n, "ORDEM_CARREGAMENTO"));
        nota.estimativa = Data(*n, "ESTIMATIVA");
        nota.peso = n->FieldByName("PESO_BRUTO")->AsFloat();
        nota.valor = n->FieldByName("VALOR_TOTAL")->AsFloat();
        estimativaViagem = std::max(estimativaViagem, nota.estimativa);
        const std::string numero = Texto(*n, "NOTA_SAIDA");
        auto o = Novo("NotaFiscal");
        o->DefineInteiro("Sequencia", std::int16_t(nota.ordem));
        o->DefineTexto("Numero", numero);
        // A series that is not a number is not an error: the result of the conversion is not
        // tested.
        std::int64_t serie = 0;
        core::TryStrToInt64(core::Trim(Texto(*n, "SERIE")), serie);
        o->DefineInteiro("Serie", serie);
        o->DefineTexto("TipoOperacao", "E");
        o->DefineTexto("Referencia", Texto(*n, "RAZAO_SOCIAL"));
        const std::string onde = "A nota " + numero;
        DefineDecimal(*o, "Peso", *n, "PESO_BRUTO", onde);
        DefineDecimal(*o, "PesoLiquido", *n, "PESO_LIQUIDO", onde);
        o->Define(std::size_t(o->Tipo().Indice("Cubagem")), ct::DecimalTexto("0"));
        DefineDecimal(*o, "Valor", *n, "VALOR_TOTAL", onde);
        // The blank between the two texts is there even when one or both are empty.
        o->DefineTexto("Observacoes", Texto(*n, "OBSERVACOES_CORPO") + " " + Texto(*n, "OBSERVACOES_ADICIONAIS"));
        o->DefineTexto("CodigoVendedor", Texto(*n, "CODIGO_REPRESENTANTE"));
        o->DefineTexto("NomeVendedor", Texto(*n, "NOME_VENDEDOR"));
        o->DefineTexto("FoneVendedor", Texto(*n, "FONE_VENDEDOR"));
        o->DefineTexto("EmailVendedor", Texto(*n, "EMAIL_VENDEDOR"));
        for (const char* m : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomeSupervisor", "FoneSupervisor",
                              "EmailSupervisor", "NomePromotor", "FonePromotor", "EmailPromotor", "NomeGerente",
                              "FoneGerente", "EmailGerente"})
            o->DefineTexto(m, " ");
        o->DefineInteiro("DivisaoEmpresarial", 1);
        // Runs the item query once for each invoice; an item without a required number throws and
        // stops the whole trip.
        o->DefineItens("Itens", Itens(nota.sequencial, nota.pedido, numero));
        // The object still lacks its estimate dates, which depend on the other invoices of the
        // same delivery.
        nota.objeto = std::move(o);

        // The letter keeps the two number ranges apart: delivery place 15 is "L15" and customer 15
        // is "C15", so they do not merge into one delivery.
        const std::string chave = nota.local > 0 ? "L" + core::IntToStr(nota.local) : "C" + core::IntToStr(nota.cliente);
        // For a known key emplace inserts nothing and gives back the stored position. A position
        // is kept, not a pointer, because the vector may move its elements when it grows.
        auto [it, nova] = porChave.emplace(chave, entregas.size());
        if (nova) {
            entregas.emplace_back();
            entregas.back().chave = chave;
        }
        Entrega& e = entregas[it->second];
        // Each of the delivery's columns is the greatest of its invoices'.
        e.ordem = std::max(e.ordem, nota.ordem);
        // A delivery place is identified by its own code, a customer without one by the CGC; the
        // group key is not sent.
        const std::string codigo = nota.local > 0 ? Texto(*n, "CODIGO_LOCAL") : Texto(*n, "CGC");
        const std::string endereco = Texto(*n, "ENDERECO") + " " + Texto(*n, "NUMERO");
        // Text is compared character by character, so "9" is greater than "10". Each column is
        // chosen on its own, so the values of one delivery may come from different invoices.
        e.codigo = std::max(e.codigo, codigo);
        e.referencia = std::max(e.referencia, Texto(*n, "RAZAO_SOCIAL"));
        e.latitude = std::max(e.latitude, Texto(*n, "LATITUDE"));
        e.longitude = std::max(e.longitude, Texto(*n, "LONGITUDE"));
        e.endereco = std::max(e.endereco, endereco);
        e.bairro = std::max(e.bairro, Texto(*n, "BAIRRO"));
        e.cidade = std::max(e.cidade, Texto(*n, "CIDADE"));
        // nota is given away here and must not be read afterwards in this turn of the loop.
        e.notas.push_back(std::move(nota));
    }
    // Deliveries go by their greatest loading order: one with invoices at 2 and 5 sorts as 5.
    // Being stable, the sort keeps equal ones in the order in which their first invoices were
    // read.
    std::stable_sort(entregas.begin(), entregas.end(), [](const Entrega& a, const Entrega& b) { return a.ordem < b.ordem; });

    std::vector<ct::Valor> valores;
    double valorViagem = 0;
    for (Entrega& e : entregas) {
        auto o = Novo("Entrega");
        const std::string onde = "A entrega " + e.codigo;
        o->DefineInteiro("Sequencia", std::int16_t(e.ordem));
        o->DefineTexto("Codigo", e.codigo);
        o->DefineTexto("Referencia", e.referencia);
        o->Define(std::size_t(o->Tipo().Indice("Latitude")), Coordenada(e.latitude, onde));
        o->Define(std::size_t(o->Tipo().Indice("Longitude")), Coordenada(e.longitude, onde));
        // Every delivery carries the trip's estimate: the latest delivery date of all.
        o->DefineDataHora("EstimativaInicio", Iso(estimativaViagem));
        o->DefineDataHora("EstimativaFim", Iso(estimativaViagem));
        o->Define(std::size_t(o->Tipo().Indice("Cubagem")), ct::DecimalTexto("0"));
        o->DefineTexto("Endereco", e.endereco);
        o->DefineTexto("Bairro", e.bairro);
        o->DefineTexto("Cidade", e.cidade);
        // The invoices carry their own delivery's latest date, not the trip's. With invoices for
        // the 10th and 12th here and the 15th elsewhere in the trip, both get the 12th while the
        // delivery gets the 15th.
        core::TDateTime estimativa = 0;
        double peso = 0, valor = 0;
        for (const Nota& n : e.notas) {
            estimativa = std::max(estimativa, n.estimativa);
            peso += n.peso;
            valor += n.valor;
        }
        std::vector<ct::Valor> notas;
        // A second loop is needed because the date is settled only after the first. Each object is
        // moved out, leaving the invoices without theirs.
        for (Nota& n : e.notas) {
            n.objeto->DefineDataHora("EstimativaInicio", Iso(estimativa));
            n.objeto->DefineDataHora("EstimativaFim", Iso(estimativa));
            notas.push_back(ct::DeObjeto(std::move(n.objeto)));
        }
        o->DefineItens("NotasFiscais", std::move(notas));
        o->Define(std::size_t(o->Tipo().Indice("Peso")), UmaCasa(peso));
        o->Define(std::size_t(o->Tipo().Indice("Valor")), UmaCasa(valor));
        // The trip adds the unrounded sums. Two deliveries of 10.04 go as 10.0 each, while the
        // trip goes as 20.1, not 20.0.
        valorViagem += valor;
        valores.push_back(ct::DeObjeto(std::move(o)));
    }
    // Read before the vector is moved into the trip, since its contents cannot be relied on
    // afterwards.
    const bool semEntregas = valores.empty();
    v.DefineItens("Entregas", std::move(valores));
    // The trip's value is the sum of its invoices, whereas its Peso above came from the trip's own
    // row.
    v.Define(std::size_t(v.Tipo().Indice("Valor")), UmaCasa(valorViagem));
    v.DefineDataHora("EstimativaInicio", Iso(semEntregas ? 0.0 : estimativaViagem));
    v.DefineDataHora("EstimativaFim", Iso(semEntregas ? 0.0 : estimativaViagem));
}

namespace viagem_soap {

std::string Escapa(std::string_view s) { return net::EscapaTextoXml(s); }

// "2026-03-10T10:00:00.000Z" as "2026-03-10 10:00:00".
std::string DataDaCopia(const std::string& iso) {
    // The length test keeps shorter texts whole and guards the cut at position 11, which would
    // throw on a text shorter than that. The milliseconds and the Z are dropped.
    if (iso.size() < 19) return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 8);
}

// Appends an object to out as one element, its members in the order of the class, and calls itself
// for the objects held in lists. This is the form of the stored copy, with its own dates and
// "True"/"False".
void Serializa(std::string& out, const ct::Objeto& o, const std::string& elemento) {
    out += "<" + elemento + ">";
    const ct::Classe& c = o.Tipo();
    for (std::size_t i = 0; i < c.membros.size(); ++i) {
        const ct::Membro& m = c.membros[i];
        const ct::Valor& v = o.Membro(i);
        std::string dentro;
        switch (m.tipo.tipo) {
            case ct::Tipo::Texto: dentro = Escapa(v.texto); break;
            // Whole numbers are written without asking whether they were set, unlike dates and
            // decimals, which become empty elements when absent or nil.
            case ct::Tipo::Int:
            case ct::Tipo::Int16:
            case ct::Tipo::Byte: dentro = std::to_string(v.inteiro); break;
            case ct::Tipo::Booleano: dentro = v.inteiro ? "True" : "False"; break;
            case ct::Tipo::DataHora:
                if (v.presente && !v.nulo) dentro = DataDaCopia(v.texto);
                break;
            case ct::Tipo::Decimal:
                if (v.presente && !v.nulo) dentro = ct::TextoDecimal(ct::DigitosDecimais(v.texto));
                break;
            case ct::Tipo::Arranjo:
                // Lists are recognised by member name. A list under another name still leaves its
                // tag, but an empty one; a new list that should appear in the copy has to be added
                // here.
                if (m.nome == "Entregas" || m.nome == "NotasFiscais" || m.nome == "Itens")
                    for (const ct::Valor& item : v.itens)
                        if (item.objeto) Serializa(dentro, *item.objeto, item.objeto->Tipo().nomeXml);
                break;
            // Skips the rest of this turn, so not even an empty tag is written for the member.
            default: continue;  // another kind of object is left out
        }
        // An empty text, a nil date and a list without items all look the same in the copy: a
        // self-closed tag.
        out += dentro.empty() ? "<" + m.nome + "/>" : "<" + m.nome + ">" + dentro + "</" + m.nome + ">";
    }
    out += "</" + elemento + ">";
}

const char* NomeServico(TServico s) { return s == TServico::ImportarViagem ? "ImportarViagem" : "CancelarViagem"; }

// ativo is true only when address, user and password are all filled in; the callers go no further
// without it.
struct Parametros {
    bool ativo = false;
    std::string url, usuario, senha, cancelamento;
};

// The company's settings; the message of the first one missing.
Parametros LeParametros(std::int64_t empresa, std::string& mensagem) {
    auto q = NovaQuery(sql::Parametros);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    Parametros p;
    // A company that does not use the monitoring, or uses another layout, comes back inactive with
    // the message untouched, so the caller sees an empty message rather than an error.
    if (q->Eof() || Inteiro(*q, "UTILIZA_MONITORAMENTO_VIAGEM") != 1 || Texto(*q, "LAYOUT_INTEGRACAO") != "R") return p;
    p.url = core::Trim(Texto(*q, "WEB_SERVICE_URL"));
    p.usuario = Texto(*q, "WEB_SERVICE_USUARIO");
    p.senha = Texto(*q, "WEB_SERVICE_SENHA");
    p.cancelamento = Texto(*q, "CODIGO_CANCELAMENTO");
    // Address, user and password are tested in this order and only the first gap is named. The
    // cancellation code is not tested.
    if (p.url.empty()) mensagem = "URL do webservice não está parametrizado!";
    else if (p.usuario.empty()) mensagem = "O Usuário do webservice não está parametrizado!";
    else if (p.senha.empty()) mensagem = "A Senha do webservice não está parametrizado!";
    else p.ativo = true;
    return p;
}

// Prepares the client for one operation: the caller's HTTP options, completed with the certificate
// file and limited in time, and the company's address. It is built anew for each call, so a change
// in the settings counts from the next one.
integrations::ravex::SiviraFullWebServiceSoap Cliente(const Parametros& p, const TOpcoesMonitoramento& opcoes) {
    net::OpcoesSoapDocumento o;
    o.versao = net::VersaoSoap::Soap11;
    o.http = opcoes.http;
    // A file given in the options wins; the installation's settings are read only when there is
    // none.
    if (o.http.arquivoAutoridades.empty()) {
        ui::FileSettings instalacao;
        o.http.arquivoAutoridades = core::Trim(instalacao.ReadString("Monitoramento", "Certificado"));
    }
    // The clerk waits on each call.
    o.http.tempoConexaoSegundos = std::min(o.http.tempoConexaoSegundos, kTempoLimiteSegundos);
    // A limit of zero or less takes the ceiling itself, and a longer one is cut down to it; only a
    // shorter one is kept.
    o.http.tempoLimiteSegundos = o.http.tempoLimiteSegundos > 0
                                     ? std::min(o.http.tempoLimiteSegundos, kTempoLimiteSegundos)
                                     : kTempoLimiteSegundos;
    auto c = std::make_shared<net::ClienteSoapDocumento>(integrations::ravex::Registro(), std::move(o));
    c->DefineEndereco(p.url);
    return integrations::ravex::SiviraFullWebServiceSoap(std::move(c));
}

// The answer as the service gave it; none is a failure of the call.
integrations::ravex::Retorno2 Retorno(std::unique_ptr<ct::Objeto> o, TServico s) {
    // The exception is caught by the operation that called, which turns it into the message of its
    // result.
    if (!o) throw core::Exception(std::string("O serviço não trouxe o retorno de ") + NomeServico(s) + ".");
    return integrations::ravex::Retorno2(std::move(o));
}

}  // namespace viagem_soap
using namespace viagem_soap;

// Builds the XML copy that is stored. A request puts the login and the object inside the
// operation's element; an answer uses the operation's name plus "Response" and ignores login,
// which is why the callers pass it empty.
std::string GerarEnvelopeXml(const net::contrato::Objeto& objeto, const std::string& login, TServico servico,
                             TTipoEnvelope tipo, const std::string& espaco) {
    const std::string op = NomeServico(servico);
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<soap:Envelope xmlns:soap=\"" + std::string(kEnvelope) +
                    "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><Body>";
    if (tipo == TTipoEnvelope::Requisicao) {
        // The password is never kept with the copy.
        x += "<" + op + " xmlns=\"" + Escapa(espaco) + "\"><Login>" + Escapa(login) + "</Login><Senha/>";
        Serializa(x, objeto, objeto.Tipo().nomeXml);
        x += "</" + op + ">";
    } else {
        const std::string resposta = op + "Response";
        x += "<" + resposta + " xmlns=\"" + Escapa(espaco) + "\">";
        Serializa(x, objeto, resposta);
        x += "</" + resposta + ">";
    }
    return x + "</Body></soap:Envelope>";
}

// Records a sending on the load list, accepted or not. A protocol above zero means accepted:
// status "A" with server time, user and protocol. Otherwise the status is "P" and those three are
// set to null, which also wipes the values of an earlier sending. Both XML texts are stored either
// way.
void GravarEnvioMonitoramento(const std::string& xmlEnvio, const std::string& xmlRetorno, std::int64_t protocolo,
                              std::int64_t romaneio) {
    auto u = NovaQuery(sql::GravaEnvio);
    u->ParamByName("XML_ENVIO")->SetAsMemo(xmlEnvio);
    u->ParamByName("XML_RETORNO")->SetAsMemo(xmlRetorno);
    db::Param* data = u->ParamByName("DATA_ENVIO");
    // The type is stated for the parameters that may be cleared below, because a null says nothing
    // about its own type.
    data->SetDataType(db::FieldType::DateTime);
    db::Param* usuario = u->ParamByName("USUARIO_ENVIO");
    usuario->SetDataType(db::FieldType::String);
    db::Param* p = u->ParamByName("PROTOCOLO");
    p->SetDataType(db::FieldType::String);
    if (protocolo > 0) {
        u->ParamByName("STATUS")->SetAsString("A");
        data->SetAsDateTime(DataHoraServidor());
        usuario->SetAsString(UsuarioAtual());
        p->SetAsString(core::IntToStr(protocolo));
    } else {
        u->ParamByName("STATUS")->SetAsString("P");
        data->Clear();
        usuario->Clear();
        p->Clear();
    }
    u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    u->ExecSQL();
}

void GravarCancelamentoMonitoramento(int codigo, std::int64_t romaneio) {
    if (codigo <= 0) return;  // a refusal leaves the load list as it was
    auto u = NovaQuery(sql::GravaCancelamento);
    // The time comes from DataHoraServidor, as it does for the sending, so both dates on the load
    // list follow the same clock.
    u->ParamByName("DATA_CANCELAMENTO")->SetAsDateTime(DataHoraServidor());
    u->ParamByName("USUARIO_CANCELAMENTO")->SetAsString(UsuarioAtual());
    u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneio);
    u->ExecSQL();
}

// Sends one load list and reports through the result. An inactive company returns at once with
// codigo at its default and perhaps a message. With gravar false the service is still called; only
// the database write is left out.
TEnvioMonitoramento EnviarViagemMonitoramento(std::int64_t codigoEmpresa, std::int64_t romaneio, bool gravar,
                                              const TOpcoesMonitoramento& opcoes) {
    TEnvioMonitoramento r;
    const Parametros p = LeParametros(codigoEmpresa, r.mensagem);
    if (!p.ativo) return r;
    try {
        auto servico = Cliente(p, opcoes);
        integrations::ravex::Viagem viagem;
        GerarXmlViagem(viagem, romaneio);
        // The copy has to be made before the call, because Solta hands the trip over to it. It
        // also means that xmlEnvio is filled in the result even when the call fails.
        r.xmlEnvio = GerarEnvelopeXml(viagem.Bruto(), p.usuario, TServico::ImportarViagem, TTipoEnvelope::Requisicao, p.url);
        auto retorno = Retorno(servico.ImportarViagem(p.usuario, p.senha, viagem.Solta()), TServico::ImportarViagem);
        r.xmlRetorno =
            GerarEnvelopeXml(retorno.Bruto(), "", TServico::ImportarViagem, TTipoEnvelope::Resposta, p.url);
        r.codigo = retorno.Id();
        // Gives for instance "123 - " followed by the service's own text; a refusal takes the same
        // form, so codigo is what tells them apart.
        r.mensagem = std::to_string(retorno.Id()) + " - " + retorno.Mensagem();
        // Comes last: if this write fails, codigo already holds the service's answer and only the
        // message is replaced by the error.
        if (gravar) GravarEnvioMonitoramento(r.xmlEnvio, r.xmlRetorno, retorno.Id(), romaneio);
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        r.mensagem = std::string("Falha no envio do XML. Erro: ") + e.what();
    }
    return r;
}

// Cancels a trip by its protocol, with the same result pattern as the sending. identificador is
// the load list's number as text, the value GerarXmlViagem sent in Identificador, and leads back
// to the row to update.
TCancelamentoMonitoramento CancelarViagemMonitoramento(std::int64_t idViagem, const std::string& identificador,
                                                       const std::string& cnpj, bool gravar, std::int64_t codigoEmpresa,
                                                       const TOpcoesMonitoramento& opcoes) {
    TCancelamentoMonitoramento r;
    const Parametros p = LeParametros(codigoEmpresa, r.mensagem);
    if (!p.ativo) return r;
    try {
        // The service takes a 32-bit number. 2147483648 is refused here, before a client is built,
        // instead of being cut to another trip's number by the conversion below.
        if (idViagem < INT32_MIN || idViagem > INT32_MAX)
            throw core::Exception("O protocolo da viagem " + core::IntToStr(idViagem) + " não cabe no serviço.");
        auto servico = Cliente(p, opcoes);
        auto retorno = Retorno(servico.CancelarViagem(p.usuario, p.senha, std::int32_t(idViagem), identificador, cnpj,
                                                      p.cancelamento),
                               TServico::CancelarViagem);
        r.xmlRetorno = GerarEnvelopeXml(retorno.Bruto(), "", TServico::CancelarViagem, TTipoEnvelope::Resposta, p.url);
        r.codigo = retorno.Id();
        r.mensagem = std::to_string(retorno.Id()) + " - " + retorno.Mensagem();
        if (gravar) {
            std::int64_t numero = 0;
            // Needed only for the database, so it is tested only when recording. By then the
            // service has answered, and codigo and xmlRetorno keep that answer even if this
            // throws.
            if (!core::TryStrToInt64(core::Trim(identificador), numero))
                throw core::Exception("O identificador \"" + identificador + "\" não é um romaneio.");
            GravarCancelamentoMonitoramento(r.codigo, numero);
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        r.mensagem = std::string("Falha no envio do XML. Erro: ") + e.what();
    }
    return r;
}

}  // namespace integrations::viagens
