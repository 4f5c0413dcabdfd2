/*
 * Exports the traceability data of a load list: it gathers each order's boxes and slaughter
 * records, turns them into XML, stores that and hands it to an external shared library.
 * ExportarSafeTrace drives the run on a connection of its own, calling GerarDadosSafeTrace,
 * GravarXmlSafeTrace and EnviarXmlSafeTrace in that order for one order at a time. The sending
 * step reads the XML back from the tables, so what is delivered is the stored text and not the
 * structure in memory. Slaughter records may sit in another unit's database, which Unidades opens
 * by link name. The first failure ends the loop, sets the load list's situation to "P", writes a
 * notification and is raised to the caller.
 */
#include "integrations/safetrace/U_IntegracaoSafeTrace.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "integrations/safetrace/U_IntegracaoSafeTrace.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"

namespace integrations::safetrace {

namespace exportacao_safetrace {

namespace sql = U_IntegracaoSafeTrace_sql;

// The query comes back unopened, so the caller can bind its parameters before Open or ExecSQL.
std::unique_ptr<db::Query> Comando(db::Database& banco, const std::vector<std::string>& linhas) {
    auto q = std::make_unique<db::Query>(&banco);
    for (const auto& l : linhas) q->SQL().Add(l);
    return q;
}

std::string Campo(db::Query& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// The first `n` characters (not bytes) of a text.
std::string Esquerda(const std::string& s, std::size_t n) {
    // The count is tested first, so a byte offset is asked for only inside the text. Cutting by
    // characters keeps an accented letter whole: two characters of "Ação" are "Aç", which is three
    // bytes.
    return n >= core::CodePointCount(s) ? s : s.substr(0, core::ByteOffsetOf(s, n));
}

// "YYYY-MM-DD HH24:MI:SS UTC" of a date column; empty without date.
std::string DataHoraUtc(db::Query& q, const char* nome) {
    db::Field* f = q.FieldByName(nome);
    if (f->IsNull()) return "";
    // In this mask "nn" is the minutes, because "mm" is the month. The suffix is plain text: no
    // time zone conversion is made here.
    return core::FormatDateTime("yyyy-mm-dd hh:nn:ss", f->AsDateTime()) + " UTC";
}
std::string DataUtc(db::Field* f) {
    if (f->IsNull()) return "";
    return core::FormatDateTime("yyyy-mm-dd", f->AsDateTime()) + " UTC";
}

// A 64-bit field of the document: the text must be a whole number.
std::int64_t Numero(const std::string& texto, const std::string& oQue) {
    // Blank text raises just as letters do, so a missing CNPJ or product code stops the export
    // instead of going out as 0. Punctuation is not removed: a CNPJ written with dots and a slash
    // raises too.
    std::int64_t n = 0;
    const std::string t = core::Trim(texto);
    if (t.empty() || !core::TryStrToInt64(t, n)) throw core::Exception(oQue + " \"" + texto + "\" não é um número.");
    return n;
}

std::string Peso(db::Query& q, const char* nome) {
    db::Field* f = q.FieldByName(nome);
    // A missing weight stays an empty text, which keeps it apart from a weight of zero.
    return f->IsNull() ? std::string() : PesoSafeTrace(f->AsFloat());
}

// The word counts wherever it occurs and in either case, so "Falha de estrutura" is a failure. The
// cast to unsigned char is needed because toupper is undefined for the negative values that
// accented bytes can have.
bool ContemFalha(const std::string& resposta) {
    std::string u = resposta;
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u.find("FALHA") != std::string::npos;
}

// While `ativo` is false the other members hold nothing usable. An `autoTexto` of 0 means that no
// notification template was chosen.
struct Parametros {
    bool ativo = false;
    std::string url, usuario, senha, destinatario;
    std::int64_t autoTexto = 0;
};

Parametros LeParametros(db::Database& banco, std::int64_t empresa) {
    auto q = Comando(banco, sql::Parametros);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->Open();
    Parametros p;
    // A company without a row, or with the flag at anything but 1, simply has the integration off.
    // It returns before the checks below, so such a company needs no address, user or recipient.
    if (q->Eof() || q->FieldByName("INTEGRA_SAFE_TRACE")->AsInteger() != 1) return p;
    p.ativo = true;
    p.url = core::Trim(Campo(*q, "URL_SAFE_TRACE"));
    p.usuario = core::Trim(Campo(*q, "USUARIO_SAFE_TRACE"));
    p.senha = core::Trim(Campo(*q, "SENHA_SAFE_TRACE"));
    p.destinatario = core::Trim(Campo(*q, "DESTINATARIO_SAFE_TRACE"));
    p.autoTexto = q->FieldByName("ID_AUTO_TEXTO_SAFE_TRACE")->IsNull()
                      ? 0
                      : q->FieldByName("ID_AUTO_TEXTO_SAFE_TRACE")->AsInteger();
    // Checked before any order is read, so an incomplete setup stops the run before anything is
    // stored or sent. The recipient is required as well because the failure notification is
    // addressed to it.
    if (p.url.empty()) throw core::Exception("URL do webservice não está parametrizado!");
    if (p.usuario.empty()) throw core::Exception("O Usuário do webservice não está parametrizado!");
    if (p.senha.empty()) throw core::Exception("A Senha do webservice não está parametrizado!");
    if (p.destinatario.empty())
        throw core::Exception(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!");
    return p;
}

// The slaughter side of one registration, as read on the unit that slaughtered.
struct Abate {
    // Stays false when the database read holds no such registration, an ordinary case for an
    // animal slaughtered at another unit.
    bool achado = false;
    // Entradas copies this and adds the production fields, so one slaughter record can serve
    // several entries.
    entrada modelo;  // the slaughter fields filled
    // The two weights stay outside `modelo` because the choice between them depends on the
    // production row's `banda`, not known while the slaughter side is read.
    std::string peso1, peso2, tipoProteina;
    // Looked at only for the intermediate cut, whose entries are dropped without a city.
    bool temCidade = false;
};

// The connections of the units read through a link during one export, by link name.
class Unidades {
public:
    // Both arguments are kept by reference and must outlive this object.
    Unidades(db::Database& local, const TOpcoesSafeTrace& opcoes) : local_(local), opcoes_(opcoes) {}

    // Opens a link's database at its first use and returns the same connection afterwards. The
    // reference is valid as long as this object lives, because the map owns the connection and
    // drops none before.
    db::Database& Conexao(const std::string& link) {
        auto it = abertas_.find(link);
        if (it != abertas_.end()) return *it->second;
        // A link is only a name of the installation: its database is the line it maps to.
        const bool nomeValido = !link.empty() && std::all_of(link.begin(), link.end(), [](char c) {
            // Only letters, digits and the underscore pass. A name with another character, or an
            // empty one, is never looked up and ends in the configuration error below.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
        });
        std::string linha;
        if (nomeValido) {
            // A line given in the options wins; the installation's settings are read only for a
            // link the options do not name.
            const auto dado = opcoes_.unidades.find(link);
            if (dado != opcoes_.unidades.end()) {
                linha = dado->second;
            } else {
                ui::FileSettings instalacao;
                linha = core::Trim(instalacao.ReadString("SafeTrace", "Unidade." + link));
            }
        }
        // The line must itself name a database. An unknown link leaves it empty, fails here and is
        // reported as not configured.
        const bool banco = linha.rfind("DATABASE NAME=", 0) == 0 || linha.rfind("SERVER NAME=", 0) == 0;
        if (!nomeValido || !banco)
            throw core::Exception("O vínculo de banco de dados \"" + link +
                                  "\" da unidade não está configurado na instalação ([SafeTrace] Unidade." + link +
                                  ").");
        auto d = std::make_unique<db::Database>();
        d->SetName("SafeTraceUnidade");
        // The same user and session settings as the shared connection, another database.
        for (int i = 0; i < local_.Params().Count(); ++i) {
            const std::string& l = local_.Params()[i];
            // The local database's own entry is left out, so the line added after the loop is the
            // only one that says where to connect.
            if (l.rfind("DATABASE NAME=", 0) == 0 || l.rfind("SERVER NAME=", 0) == 0) continue;
            d->Params().Add(l);
        }
        d->Params().Add(linha);
        // Opened before it enters the map: if this raises, nothing is kept and a later call for
        // the link tries again.
        d->Open();
        return *abertas_.emplace(link, std::move(d)).first->second;
    }

private:
    db::Database& local_;
    const TOpcoesSafeTrace& opcoes_;
    std::map<std::string, std::unique_ptr<db::Database>> abertas_;
};

// Fills the slaughter side of one registration from whichever database it is given, the local one
// or another unit's. No row is not an error: the result comes back with `achado` false and the
// caller skips it. A second row raises.
Abate LeAbate(db::Database& banco, std::int64_t registro, bool proprietario) {
    auto q = Comando(banco, sql::Abate);
    q->ParamByName("ID_REGISTRO_ABATE")->SetAsInteger(registro);
    // Passed as 1 for the intermediate cut and as 0 for the local and the other unit's parts.
    q->ParamByName("PROPRIETARIO")->SetAsInteger(proprietario ? 1 : 0);
    q->Open();
    Abate a;
    if (q->Eof()) return a;
    a.achado = true;
    entrada& e = a.modelo;
    e.dataAbate = DataHoraUtc(*q, "DATA_ABATE");
    e.loteAbate = Campo(*q, "LOTE_ABATE");
    e.sequencialAbateLote = Campo(*q, "SEQUENCIA_ABATE");
    e.sexo = Campo(*q, "SEXO");
    e.qtdeDentes = std::int32_t(q->FieldByName("NUMERO_DENTES")->AsInteger());
    e.acabamento = Campo(*q, "ACABAMENTO");
    a.peso1 = Peso(*q, "PESO1");
    a.peso2 = Peso(*q, "PESO2");
    e.sifFrigorifico = Campo(*q, "SIF");
    e.razaosocialFrigorifico = Campo(*q, "RAZAO_SOCIAL");
    // Raises when the text is not a whole number, so one bad registration stops the whole order.
    e.cnpjFrigorifico = Numero(Campo(*q, "CNPJ_FRIGORIFICO"), "O CNPJ do frigorífico");
    e.ufFrigorifico = Campo(*q, "UF");
    e.municipioFrigorifico = Campo(*q, "CIDADE");
    e.nomePropriedade = Campo(*q, "NOME_PROPRIEDADE");
    // The choice follows the property's CNPJ: without one the owner's name is given as company
    // name, with one the property's own name.
    e.razaoSocialPropriedade = core::Trim(Campo(*q, "CNPJ_PROPRIEDADE")).empty() ? Campo(*q, "NOME_PROPRIETARIO")
                                                                                   : Campo(*q, "NOME_PROPRIEDADE");
    e.cnpjPropriedade = Numero(Campo(*q, "CNPJ_PROPRIEDADE_NUMERO"), "O CNPJ/CPF da propriedade");
    e.ufPropriedade = Campo(*q, "UF_PROPRIEDADE");
    e.nirfPropriedade = Campo(*q, "NIRF");
    e.municipioPropriedade = Campo(*q, "MUNICIPIO");
    e.latitudePropriedade = Campo(*q, "LATITUDE");
    e.longitudePropriedade = Campo(*q, "LONGITUDE");
    e.CAR = Campo(*q, "NUMERO_CAR");
    e.codPropriedade = Campo(*q, "ID_PROPRIEDADE_RURAL");
    e.nfPropriedade = Campo(*q, "NF_PROPRIEDADE");
    e.GTA = Campo(*q, "GTA");
    a.tipoProteina = Campo(*q, "TIPO_PROTEINA");
    a.temCidade = !q->FieldByName("CODIGO_CIDADE")->IsNull();
    // One animal, one carcass weighing and quality: a second row is a record to mend, not
    // one to choose from.
    q->Next();
    if (!q->Eof())
        throw core::Exception("O registro de abate " + core::IntToStr(registro) +
                              " tem mais de uma pesagem de carcaça ou propriedade.");
    return a;
}

// One production row of a part, before its slaughter side.
struct Producao {
    // LeProducao fills this type by position. These six are all strings, so changing their order
    // compiles without complaint but puts values in the wrong fields.
    std::string tabela, pesagem, dataDesossa, sifDesossa, banda, nomeQuarto;
    std::int64_t registro = 0;
};

// Gathers all rows before returning, so this query is closed by the time the caller runs a LeAbate
// for each of them. The command may be either production statement, as long as it gives the same
// columns.
std::vector<Producao> LeProducao(db::Database& banco, const std::vector<std::string>& comando, std::int64_t tabela) {
    auto q = Comando(banco, comando);
    q->ParamByName("ID_TABELA_PCP")->SetAsInteger(tabela);
    std::vector<Producao> r;
    for (q->Open(); !q->Eof(); q->Next())
        r.push_back({Campo(*q, "ID_TABELA_PCP"), Campo(*q, "ID_PESAGEM_DESOSSA"), DataHoraUtc(*q, "DATA_MOVIMENTO"),
                     Campo(*q, "SIF_DESOSSA"), Campo(*q, "BANDA"), Campo(*q, "NOME_QUARTO"),
                     q->FieldByName("ID_REGISTRO_ABATE")->AsInteger()});
    return r;
}

// The entries of the order's production tables: the local part, the part of another
// unit's slaughter (when a received batch names one) and the intermediate cut, each entry
// once. `tipoProteina` gets the species group of the last one.
std::vector<entrada> Entradas(db::Database& banco, Unidades& unidades, const std::vector<std::int64_t>& tabelas,
                              std::string& tipoProteina) {
    std::vector<entrada> entradas;
    // Joins a production row with its slaughter record and appends the result unless an equal
    // entry is already there.
    auto acrescenta = [&](const Producao& p, const Abate& a) {
        entrada e = a.modelo;
        e.numeroPedido = p.tabela;
        e.idBanda = p.banda;
        // A `banda` of "1" takes the first weight and any other value takes the second: with peso1
        // "130" and peso2 "128", band "2" goes out with "128".
        e.pesoCarcacaQuente = p.banda == "1" ? a.peso1 : a.peso2;
        e.dataDesossa = p.dataDesossa;
        e.loteDesossa = p.pesagem;
        e.nomeQuarto = p.nomeQuarto;
        e.sifDesossa = p.sifDesossa;
        // The whole entry is compared, so two rows that differ in a single field both stay. A
        // repeated one returns here and leaves `tipoProteina` as it was.
        if (std::find(entradas.begin(), entradas.end(), e) != entradas.end()) return;
        entradas.push_back(std::move(e));
        tipoProteina = a.tipoProteina;
    };
    // The other unit of the order's raw material: the first its tables name.
    std::string link;
    // The search ends at the first table that gives a row, even if its link is blank; in that case
    // no other unit is read.
    for (std::int64_t tabela : tabelas) {
        auto u = Comando(banco, sql::Unidade);
        u->ParamByName("ID_TABELA_PCP")->SetAsInteger(tabela);
        u->Open();
        if (!u->Eof()) {
            link = core::Trim(Campo(*u, "DBLINK"));
            break;
        }
    }
    // Connected before any entry is built, so a unit that is badly configured or out of reach
    // fails the order at once.
    db::Database* outra = link.empty() ? nullptr : &unidades.Conexao(link);
    for (std::int64_t tabela : tabelas) {
        const auto locais = LeProducao(banco, sql::ProducaoLocal, tabela);
        for (const Producao& p : locais) {
            // Not finding the registration here is normal: the same production rows are tried
            // against the other unit's database next.
            const Abate a = LeAbate(banco, p.registro, false);
            if (a.achado) acrescenta(p, a);
        }
        if (outra)
            for (const Producao& p : locais) {
                // A record that gives an entry equal to a local one adds nothing, because
                // `acrescenta` drops it.
                const Abate a = LeAbate(*outra, p.registro, false);
                if (a.achado) acrescenta(p, a);
            }
        for (const Producao& p : LeProducao(banco, sql::ProducaoIntermediaria, tabela)) {
            const Abate a = LeAbate(banco, p.registro, true);
            // This part has one condition more than the others: the slaughter record must also
            // carry a city.
            if (a.achado && a.temCidade) acrescenta(p, a);
        }
    }
    return entradas;
}

}  // namespace exportacao_safetrace
using namespace exportacao_safetrace;

// Builds the document in memory and stores nothing. Orders come from the Pedidos statement, boxes
// from each order, and entries from the production tables that those boxes name. ExportarSafeTrace
// calls it with one order number at a time.
romaneio GerarDadosSafeTrace(db::Database& banco, std::int64_t romaneioNumero, std::int64_t pedidoNumero,
                             const TOpcoesSafeTrace& opcoes) {
    try {
        // Lives for this call only, so connections to other units are closed on return and opened
        // again for the next order that needs them.
        Unidades unidades(banco, opcoes);
        auto abate = Comando(banco, sql::TemAbate);
        abate->Open();
        // Decided once for the whole document: it selects where each box's slaughter date and
        // inspection number come from.
        const bool abatePropio = abate->FieldByName("QUANTIDADE")->AsInteger() > 0;
        auto q = Comando(banco, sql::Pedidos);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneioNumero);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoNumero);
        romaneio r;
        for (q->Open(); !q->Eof(); q->Next()) {
            pedido p;
            p.numeroPedido = Campo(*q, "SEQUENCIAL_PEDIDO");
            p.emailRetorno = Campo(*q, "DESTINATARIO_SAFE_TRACE");
            p.sifFrigorifico = Campo(*q, "SIF");
            auto c = Comando(banco, sql::Caixas);
            c->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
            std::vector<std::int64_t> tabelas;
            for (c->Open(); !c->Eof(); c->Next()) {
                caixa x;
                x.numeroPedido = p.numeroPedido.substr(0, 10);
                // Cut to the 13 digits of an EAN-13 before the conversion. A shorter or empty code
                // passes the cut unharmed, and an empty one then raises with the product's
                // description in the message.
                x.codigoProduto = Numero(Campo(*c, "CODIGO_PRODUTO").substr(0, 13),
                                         "O código EAN-13 do produto " + Campo(*c, "DESCRICAO"));
                // Cut by characters, since product names have accents that a byte cut could split.
                x.nomeProduto = Esquerda(Campo(*c, "DESCRICAO"), 25);
                x.pesoLiquidoProduto = Peso(*c, "PESO");
                x.idCaixa = Esquerda(Campo(*c, "NUMERO_CAIXA"), 15);
                x.dataDesossa = DataHoraUtc(*c, "DATA_PRODUCAO");
                if (abatePropio) {
                    x.loteDesossa.inter = DataUtc(c->FieldByName("DATA_ABATE"));
                    x.sifFrigorifico = Campo(*c, "CODIGO_SIF");
                } else {
                    // The plant slaughters nothing itself: the raw material's origin says.
                    const bool recebido = !c->FieldByName("ID_ITEM_RECEPCAO_PRODUTO")->IsNull();
                    db::Field* data = c->FieldByName("DATA_ABATE");
                    // The box's own date is preferred and the origin's is only a fallback, while
                    // the inspection number below always comes from the origin. A received box
                    // without a date takes ABATE_RECEPCAO and SIF_RECEPCAO; one from a production
                    // order takes ABATE_ORDEM and SIF_ORDEM.
                    if (data->IsNull()) data = c->FieldByName(recebido ? "ABATE_RECEPCAO" : "ABATE_ORDEM");
                    x.loteDesossa.inter = DataUtc(data);
                    x.sifFrigorifico = Campo(*c, recebido ? "SIF_RECEPCAO" : "SIF_ORDEM");
                }
                x.numeroNota = Campo(*c, "NOTA_SAIDA");
                x.palete = Campo(*c, "ID_PALLET_EXPEDICAO");
                x.cnpjDestino = Numero(Campo(*c, "CNPJ_DESTINO"), "O CNPJ do destinatário");
                db::Field* tabela = c->FieldByName("ID_TABELA_PCP");
                // Keeps each table once, in the order the boxes first name it; Entradas relies on
                // that order when it looks for the other unit. A box without a table is still
                // exported but brings in no entries.
                if (!tabela->IsNull() && std::find(tabelas.begin(), tabelas.end(), tabela->AsInteger()) == tabelas.end())
                    tabelas.push_back(tabela->AsInteger());
                p.caixas.push_back(std::move(x));
            }
            // An order whose boxes name no table goes out with boxes only, its entries empty and
            // its `tipoProteina` unset.
            if (!tabelas.empty()) p.entradas = Entradas(banco, unidades, tabelas, p.tipoProteina);
            r.pedidos.push_back(std::move(p));
        }
        return r;
    } catch (const core::EAbort&) {
        // An abort passes unchanged, so that callers still recognise it; wrapped like the errors
        // below it would lose its type.
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
    }
}

namespace exportacao_safetrace {

// A stored document: the row of its key rewritten, or a new one from its sequence.
struct Documento {
    // Holds references to the statements and does not copy them, so it suits the use made below:
    // built in the call to Grava and gone when that returns.
    const std::vector<std::string>&existe, &atualiza, &proximo, &insere;
    // `chave` names the parameter bound in the lookup, the update and the insert alike; `id` is
    // bound by the insert only.
    const char *chave, *id;
};

// Looks the key up first, so exporting again rewrites the same row under its old id. A sequence
// number is drawn only for a new row.
void Grava(db::Database& banco, const Documento& d, std::int64_t chave, const std::string& xml) {
    auto existe = Comando(banco, d.existe);
    existe->ParamByName(d.chave)->SetAsInteger(chave);
    existe->Open();
    std::unique_ptr<db::Query> grava;
    if (!existe->Eof()) {
        grava = Comando(banco, d.atualiza);
    } else {
        auto s = Comando(banco, d.proximo);
        s->Open();
        grava = Comando(banco, d.insere);
        grava->ParamByName(d.id)->SetAsInteger(s->FieldByName("SEQUENCIAL")->AsInteger());
    }
    // Bound after the branch because both commands take the key and the document under the same
    // parameter names.
    grava->ParamByName(d.chave)->SetAsInteger(chave);
    grava->ParamByName("XML_REMESSA")->SetAsMemo(xml);
    grava->ExecSQL();
}

// Upserts the load list's document and each order's.
void GravarXmlSafeTrace(db::Database& banco, const romaneio& r, std::int64_t romaneioNumero) {
    std::string xml;
    try {
        // Serialised before the first write, so a document that cannot be turned into XML leaves
        // the stored one untouched.
        xml = GerarXmlSafeTrace(r);
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") +
                              e.what());
    }
    try {
        Grava(banco,
              {sql::SafeTraceDoRomaneio, sql::AtualizaSafeTrace, sql::ProximoSafeTrace, sql::InsereSafeTrace,
               "SEQUENCIAL_ROMANEIO", "ID_SAFETRACE"},
              romaneioNumero, xml);
        // Each order also gets a document of its own, and its number is turned back from text into
        // the numeric key of that table.
        for (const pedido& p : r.pedidos)
            Grava(banco,
                  {sql::SafeTraceDoPedido, sql::AtualizaSafeTracePedido, sql::ProximoSafeTracePedido,
                   sql::InsereSafeTracePedido, "SEQUENCIAL_PEDIDO", "ID_SAFETRACE_PEDIDO"},
                  Numero(p.numeroPedido, "O pedido"), GerarXmlSafeTrace(p));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Erro na gravação do XML de Integração Safe Trace ") + e.what());
    }
}

// The library of the installation: an absolute path to a file only its owner may change.
std::string Biblioteca(const TOpcoesSafeTrace& opcoes) {
    // A path in the options wins over the installation's setting.
    std::string caminho = opcoes.biblioteca;
    if (caminho.empty()) {
        ui::FileSettings instalacao;
        caminho = core::Trim(instalacao.ReadString("SafeTrace", "Biblioteca"));
    }
    struct stat st {};
    // The path is tested before stat is called. It must be absolute because dlopen searches the
    // system's library directories for a name without a slash, and could then load another file
    // than the one examined here.
    if (caminho.empty() || !std::filesystem::path(caminho).is_absolute() || stat(caminho.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        throw core::Exception("DLLSafeTrace não localizada" + (caminho.empty() ? std::string() : " em " + caminho) +
                              " ([SafeTrace] Biblioteca da instalação)! Por favor verifique.");
    // Tests the write bits of group and others: mode 0755 passes, 0775 and 0757 raise.
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        throw core::Exception("DLLSafeTrace em " + caminho +
                              " pode ser alterada por outros usuários e não foi carregada. Por favor verifique.");
    return caminho;
}

// The stored documents of an order, delivered; the answers joined with ", ".
std::string EnviarXmlSafeTrace(db::Database& banco, const std::string& biblioteca, const Parametros& p,
                               std::int64_t romaneioNumero, std::int64_t pedidoNumero) {
    // Sends what the tables hold, which without `gravar` is the document of an earlier run. When
    // no document is found nothing is sent and the answer is empty.
    auto q = Comando(banco, sql::XmlDoPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedidoNumero);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneioNumero);
    std::string respostas;
    for (q->Open(); !q->Eof(); q->Next()) {
        // The document's lines joined with CR LF, the last one too.
        std::string texto = Campo(*q, "XML_REMESSA"), juntado;
        std::size_t i = 0;
        // Gives every line the same ending whatever the stored one was: "a\nb" and "a\r\nb\r\n"
        // both become "a\r\nb\r\n". A final line break adds no blank line, because `i` has then
        // reached the end of the text.
        while (i < texto.size()) {
            std::size_t f = texto.find('\n', i);
            if (f == std::string::npos) f = texto.size();
            std::string linha = texto.substr(i, f - i);
            if (!linha.empty() && linha.back() == '\r') linha.pop_back();
            juntado += linha + "\r\n";
            i = f + 1;
        }
        const std::string r = ChamarEnvioXml(biblioteca, p.url, juntado, p.usuario, p.senha);
        // Joined so that ContemFalha can examine the answers together: one failure among them
        // fails the order.
        respostas += (respostas.empty() ? "" : ", ") + r;
    }
    return respostas;
}

// The statement passed in decides what is updated; this only binds the letter and the load list.
// ExportarSafeTrace writes "E" after an order was delivered and "P" after a failure.
void Situacao(db::Database& banco, const std::vector<std::string>& comando, std::int64_t romaneioNumero,
              const char* situacao) {
    auto u = Comando(banco, comando);
    u->ParamByName("SITUACAO")->SetAsString(situacao);
    u->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneioNumero);
    u->ExecSQL();
}

// Replaces each occurrence without regard to case. `procura` must not be empty, since an empty
// text is found at every position.
std::string Substitui(std::string texto, const std::string& procura, const std::string& troca) {
    auto maiusculas = [](std::string s) {
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string alvo = maiusculas(procura);
    // Upper-casing works byte for byte, so a position found in the copy is valid in the text
    // itself. The search resumes after the inserted text; otherwise a replacement containing the
    // search text would be found again without end.
    for (std::size_t i = maiusculas(texto).find(alvo); i != std::string::npos;
         i = maiusculas(texto).find(alvo, i + troca.size()))
        texto.replace(i, procura.size(), troca);
    return texto;
}

// Writes the failure notice as a row in the notification table. Sender, subject and body come from
// the template `autoTexto`; without one, or with a blank subject or body, fixed texts are used and
// the sender stays empty.
void NotificarFalhaSafeTrace(db::Database& banco, const std::string& destinatario, const std::string& resposta,
                             std::int64_t empresa, std::int64_t autoTexto, std::int64_t romaneioNumero) {
    auto m = Comando(banco, sql::Modelo);
    m->ParamByName("ID_AUTO_TEXTO")->SetAsInteger(autoTexto);
    m->Open();
    std::string remetente, assunto, mensagem;
    // Null when there is no template row, so it is used only inside the branch that has one.
    db::Field* processo = m->Eof() ? nullptr : m->FieldByName("ID_PROCESSO_NOTIFICACAO");
    std::int64_t idProcesso = 0;
    if (!m->Eof()) {
        remetente = Campo(*m, "REMETENTE_DEFAULT");
        assunto = Campo(*m, "ASSUNTO");
        mensagem = Campo(*m, "MENSAGEM");
        if (!processo->IsNull()) idProcesso = processo->AsInteger();
    }
    auto s = Comando(banco, sql::SafeTraceDoRomaneio);
    s->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneioNumero);
    s->Open();
    // Ties the notice to the stored document; it stays empty when the run failed before one was
    // ever stored.
    const std::string chave = s->Eof() ? std::string() : Campo(*s, "ID_SAFETRACE");
    if (core::Trim(mensagem).empty())
        mensagem = "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.";
    // The library's answer is appended before the replacement, so the tag is filled in wherever it
    // stands in the combined text.
    mensagem = Substitui(mensagem + resposta, "<SEQUENCIAL_ROMANEIO>", core::IntToStr(romaneioNumero));
    if (core::Trim(assunto).empty()) assunto = "Falha envio/estrutura Integração Safe Trace";
    std::int64_t id = 0;
    try {
        auto sq = Comando(banco, sql::ProximaNotificacao);
        sq->Open();
        id = sq->FieldByName("SEQUENCIAL")->AsInteger();
    } catch (const std::exception&) {
        // Any failure to draw the number is reported as a missing sequence.
        throw core::Exception("Sequence KORVA.SQ_NOTIFICACAO não existe!");
    }
    auto i = Comando(banco, sql::InsereNotificacao);
    i->ParamByName("ID_NOTIFICACAO")->SetAsInteger(id);
    db::Param* pp = i->ParamByName("ID_PROCESSO_NOTIFICACAO");
    // The type is set first so that the parameter is still an integer when it is cleared, as
    // happens without a template or process.
    pp->SetDataType(db::FieldType::Integer);
    if (idProcesso) pp->SetAsInteger(idProcesso);
    else pp->Clear();
    i->ParamByName("REMETENTE")->SetAsString(remetente);
    i->ParamByName("DESTINATARIO")->SetAsString(destinatario);
    i->ParamByName("ASSUNTO")->SetAsString(assunto);
    i->ParamByName("MENSAGEM")->SetAsMemo(mensagem);
    i->ParamByName("CHAVE")->SetAsString(chave);
    i->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    i->ExecSQL();
}

}  // namespace exportacao_safetrace

// Loads the library, makes one call and unloads it again, so nothing is kept between two
// documents. The answer is returned as text, and judging it is left to the caller.
std::string ChamarEnvioXml(const std::string& biblioteca, const std::string& url, const std::string& xml,
                           const std::string& usuario, const std::string& senha) {
    // RTLD_NOW resolves the library's symbols at loading, so a missing dependency shows up here
    // with a message and not in the middle of the call. RTLD_LOCAL keeps its symbols away from
    // libraries loaded later.
    void* so = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!so) {
        const char* e = dlerror();
        throw core::Exception(e ? e : "A biblioteca Safe Trace não pôde ser carregada.");
    }
    // Unloads on every way out, exceptions included. It is declared after the null check, so
    // dlclose always gets a valid handle.
    struct Descarrega {
        void* so;
        ~Descarrega() { dlclose(so); }
    } descarrega{so};
    using EnvioXml = const char* (*)(const char*, const char*, const char*, const char*);
    // The cast is not checked by the compiler: the library's function must take four C strings, in
    // the order address, document, user and password, and return a C string.
    auto envio = reinterpret_cast<EnvioXml>(dlsym(so, "envioXML"));
    if (!envio)
        throw core::Exception("Falha na comunicação com o WebService Safe Trace a biblioteca não tem envioXML.");
    // The library speaks the system's single-byte code page.
    const std::string a = core::Utf8ToLatin1(url), b = core::Utf8ToLatin1(xml), c = core::Utf8ToLatin1(usuario),
                      d = core::Utf8ToLatin1(senha);
    try {
        const char* r = envio(a.c_str(), b.c_str(), c.c_str(), d.c_str());
        // The answer's memory is the library's: copied before it goes.
        return r ? core::Latin1ToUtf8(r) : std::string();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Falha na comunicação com o WebService Safe Trace ") + e.what());
    }
}

// Delivers the orders of a load list one after another and returns normally only if the
// integration is off or no order failed. `gravar` decides whether the documents are stored anew
// before they are sent.
void ExportarSafeTrace(bool gravar, std::int64_t romaneioNumero, std::int64_t codigoEmpresa,
                       const TOpcoesSafeTrace& opcoes) {
    db::Database* principal = db::Database::Find("Data_Base");
    if (!principal) throw core::Exception("Não foi possível conectar ao banco de dados.");
    // Its own connection: the documents, the situation and the notice commit at once.
    std::unique_ptr<db::Database> conexao = principal->OpenSecondConnection();
    db::Database& banco = *conexao;
    // Outside the try block, so a missing setting is raised as it is, with no notification; the
    // recipient may be the very setting that is missing.
    const Parametros p = LeParametros(banco, codigoEmpresa);
    if (!p.ativo) return;
    // Declared before the try block so that the handler can put the library's answer into the
    // notification.
    std::string resposta;
    try {
        auto q = Comando(banco, sql::Pedidos);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(romaneioNumero);
        // Zero instead of an order number, to list the orders of the whole load list.
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(0);
        std::vector<std::int64_t> pedidos;
        for (q->Open(); !q->Eof(); q->Next()) pedidos.push_back(q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        // Closes the list before the loop begins to read and write on the same connection.
        q.reset();
        std::string biblioteca;
        for (std::int64_t pedidoNumero : pedidos) {
            const romaneio r = GerarDadosSafeTrace(banco, romaneioNumero, pedidoNumero, opcoes);
            // Without `gravar` the data are still gathered, so an error in them stops the order
            // even though nothing new is stored.
            if (gravar) GravarXmlSafeTrace(banco, r, romaneioNumero);
            // Looked up at the first order and then reused; a load list without orders needs no
            // library at all.
            if (biblioteca.empty()) biblioteca = Biblioteca(opcoes);
            resposta = EnviarXmlSafeTrace(banco, biblioteca, p, romaneioNumero, pedidoNumero);
            // Raised inside the try block on purpose: a refusal by the library takes the same path
            // as a technical error, with situation, notification and final exception.
            if (ContemFalha(resposta))
                throw core::Exception(resposta + " Pedido: " + core::IntToStr(pedidoNumero));
            // Written after each delivered order, so if the second of three fails, the "E" of the
            // first is followed by the handler's "P".
            Situacao(banco, sql::AtualizaEnvio, romaneioNumero, "E");
        }
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        const std::string erro = e.what();
        try {
            // Its failure is swallowed so that neither the notification nor the original error is
            // lost.
            Situacao(banco, sql::AtualizaSituacao, romaneioNumero, "P");
        } catch (const std::exception&) {
            // The notice still tells what failed.
        }
        try {
            NotificarFalhaSafeTrace(banco, p.destinatario, resposta, codigoEmpresa, p.autoTexto, romaneioNumero);
        } catch (const std::exception& n) {
            const std::string aviso = std::string("Erro ao gerar Notificação. Erro: ") + n.what();
            // The caller's own handler replaces the dialog when given. In both cases the run goes
            // on to raise the original error, which the failed notification does not hide.
            if (opcoes.avisar) opcoes.avisar(aviso);
            else ui::MessageDlg(aviso, ui::mtError, {ui::mbOK});
        }
        // Carries the first error's text, kept in `erro` before the handler's own steps could
        // fail.
        throw core::Exception("Falha no envio do XML. Erro: " + erro);
    }
}

}  // namespace integrations::safetrace
