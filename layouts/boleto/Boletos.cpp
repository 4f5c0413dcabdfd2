// The bank-slip layouts for pre-printed forms. The run is one: geometry, one page per title
// in the query's order, the set-up, Fechar(), and the titles recorded only after the job
// printed. The forms differ in their field maps (tables below) and geometry.
#include "layouts/boleto/Boletos.h"

#include <optional>

#include "layouts/boleto/Boletos.sql.h"
#include "layouts/kit/Execucao.h"
#include "platform/db/Field.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/RDprint.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts::boleto {
namespace {

using print::TTipoFonte;

// What a field is printed from: the title's row, its slip number, the cooperative's notes.
struct TLinhaTitulo {
    // A view of the query's current row, not a copy: once the query moves, the same object reads
    // the next title.
    db::DataSet& d;
    // The field's text as the module shows it (dates "dd/mm/yyyy"); "" for null.
    std::string Texto(const char* coluna) const {
        // The null test comes first so that a missing value turns into an empty text, which the
        // print loop skips.
        db::Field* f = d.FieldByName(coluna);
        return f->IsNull() ? "" : f->AsString();
    }
    double Numero(const char* coluna) const { return d.FieldByName(coluna)->AsFloat(); }
    std::int64_t Chave(const char* coluna) const { return d.FieldByName(coluna)->AsInteger(); }
};
// Keeps a reference to the title, which must outlive it; ImprimeBoletos builds both as locals of
// one call.
struct TSlip {
    const TLinhaTitulo& titulo;
    std::int64_t numero;
    std::string notas;
};

using TTexto = std::optional<std::string> (*)(const TSlip&);

// One place on the form and the function that fills it. The position belongs to the form, the text
// to the title, so moving a field means editing a table and no code.
struct TCampo {
    int linha, coluna;
    TTipoFonte fonte;  // 0: the job's standard font
    bool direita;      // ends in column `coluna` - 1
    TTexto texto;
};

// The font values combine as bits: bold and comp12 at once.
constexpr TTipoFonte B12 = print::negrito | print::comp12;
constexpr TTipoFonte C12 = print::comp12;
constexpr TTipoFonte C17 = print::comp17;
constexpr TTipoFonte C20 = print::comp20;

// "number": thousands and two decimals; "currency": the regional currency with two.
std::string Numero(double v) { return core::FormatFloat("#,##0.00", v); }
std::string Moeda(double v) { return "R$ " + core::FormatFloat("#,##0.00", v); }
std::string T(const TSlip& s, const char* coluna) { return s.titulo.Texto(coluna); }

// The functions from here on fill the field maps. They share the TTexto signature so that a table
// can point at them; an empty result, like nullopt, leaves the place blank.
std::optional<std::string> Cidade(const TSlip& s) { return T(s, "CIDADE"); }
std::optional<std::string> Vencimento(const TSlip& s) { return T(s, "DATA_VENCIMENTO"); }
std::optional<std::string> Emissao(const TSlip& s) { return T(s, "DATA_EMISSAO"); }
std::optional<std::string> NumeroTitulo(const TSlip& s) { return T(s, "NUMERO_TITULO"); }
std::optional<std::string> Valor(const TSlip& s) { return Numero(s.titulo.Numero("VALOR")); }
std::optional<std::string> ValorDesconto(const TSlip& s) { return Moeda(s.titulo.Numero("VALOR_DESCONTO")); }
std::optional<std::string> DataDesconto(const TSlip& s) { return T(s, "DATA_DESCONTO"); }
std::optional<std::string> MoraDiaria(const TSlip& s) { return Moeda(s.titulo.Numero("MORA_DIARIA")); }
std::optional<std::string> Permanencia(const TSlip& s) {
    return "Permanencia por dia: " + Moeda(s.titulo.Numero("MORA_DIARIA"));
}
// MORA is a fraction of the value (the percentage over 100): the day's interest in money.
std::optional<std::string> JurosDia(const TSlip& s) {
    // Rounded to cents before formatting. MORA 0.002 on a VALOR of 221.45 gives 0.4429, printed as
    // 0.44.
    return Moeda(core::RoundDecimal(s.titulo.Numero("MORA") * s.titulo.Numero("VALOR"), 2));
}
// "#,##0" of a whole number, each digit its own.
std::optional<std::string> NumeroBoleto(const TSlip& s) {
    // The sign is taken off first, so the grouping below counts digits alone; it is put back at
    // the end.
    const std::string digitos = std::to_string(s.numero < 0 ? -s.numero : s.numero);
    std::string t;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three. For 1234567 that is at i = 1 (six left) and i = 4 (three left), giving 1.234.567
        // with a point as separator. The i > 0 test keeps 123 from starting with one.
        if (i > 0 && (digitos.size() - i) % 3 == 0) t += core::Settings().ThousandSeparator;
        t += digitos[i];
    }
    return s.numero < 0 ? "-" + t : t;
}
std::optional<std::string> CnpjCedenteBB(const TSlip& s) { return "CNPJ cedente : " + T(s, "CNPJ"); }
std::optional<std::string> CnpjCedente(const TSlip& s) { return "CNPJ cedente: " + T(s, "CNPJ"); }
std::optional<std::string> TaxaAdicional(const TSlip& s) {
    // The fee line appears only when the minimum is strictly above the value: with a minimum of
    // 10.00, a title of 8.50 gets the line and one of 10.00 does not.
    if (!(s.titulo.Numero("VALOR_MINIMO_BOLETO") > s.titulo.Numero("VALOR"))) return std::nullopt;
    return "Taxa Adicional: " + core::FormatFloat("###,##0.00", s.titulo.Numero("TAXA_ADICIONAL"));
}
std::optional<std::string> ObservacaoEspecie(const TSlip& s) { return T(s, "OBSERVACAO_ESPECIE"); }
std::optional<std::string> NotasLinha1(const TSlip& s) { return core::Copy(s.notas, 1, 55); }
std::optional<std::string> NotasLinha2(const TSlip& s) { return core::Copy(s.notas, 56, 111); }
std::optional<std::string> NomeCgc(const TSlip& s) { return T(s, "NOME_CGC_CLIENTE"); }
std::optional<std::string> NomeCnpj(const TSlip& s) { return T(s, "RAZAO_SOCIAL") + " - " + T(s, "CNPJ_CLIENTE"); }
// The separator is printed even when a part is null: without a BAIRRO the line reads as the
// address followed by " - ".
std::optional<std::string> EnderecoBairro(const TSlip& s) { return T(s, "ENDERECO") + " - " + T(s, "BAIRRO"); }
std::optional<std::string> CepCidade(const TSlip& s) { return T(s, "CEP") + " - " + T(s, "CIDADE"); }
std::optional<std::string> CepCidadeUf(const TSlip& s) {
    return T(s, "CEP") + " - " + T(s, "CIDADE") + " - " + T(s, "UF");
}
std::optional<std::string> ClienteRepresentante(const TSlip& s) { return T(s, "CODIGO_CLIENTE_REPRESENTANTE"); }
std::optional<std::string> ClienteBarraRepresentante(const TSlip& s) {
    return T(s, "CODIGO_CLIENTE") + "/" + T(s, "CODIGO_REPRESENTANTE");
}

// Turns a fixed text into a function a table can point at. The argument must be a named array with
// static storage, because a string literal can't be a template argument; hence the constants
// below.
template <const char* texto>
std::optional<std::string> Fixo(const TSlip&) {
    return std::string(texto);
}
constexpr char kDM[] = "DM";
constexpr char kN[] = "N";
constexpr char kDupl[] = "DUPL.";
constexpr char kLocalBB[] = "Apos o vencimento pagar somente no Banco do Brasil.";
constexpr char kProtesto05[] = "PROTESTAR 05 DIAS APÓS O VENCIMENTO";
constexpr char kProtesto03[] = "PROTESTAR APOS 03 DIAS DO VENCIMENTO";
constexpr char kDepositos[] = "NAO EFETUAR DEPOSITOS";
constexpr char kPermanencia[] = "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA";
constexpr char kCincoAoMes[] = "DE 5% AO MES";
constexpr char kPermanencia5[] = "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%";
constexpr char kAoMes[] = "AO MES";

// Each entry gives line, column, font, right alignment and source. Right-aligned entries name the
// column after their last character, so Valor at 81 ends in column 80.
const std::vector<TCampo> kBancoDoBrasil{
    {2, 67, B12, false, Vencimento},        {5, 2, 0, false, Emissao},
    {5, 14, 0, false, NumeroTitulo},        {5, 38, 0, false, Fixo<kDM>},
    {5, 47, 0, false, Fixo<kN>},            {5, 51, 0, false, Emissao},
    {6, 81, 0, true, Valor},                {8, 2, 0, false, NumeroBoleto},
    {9, 2, 0, false, Permanencia},          {10, 2, 0, false, Fixo<kLocalBB>},
    {11, 2, 0, false, CnpjCedenteBB},       {12, 2, 0, false, Fixo<kProtesto05>},
    {15, 6, 0, false, NomeCgc},             {16, 6, 0, false, EnderecoBairro},
    {17, 6, 0, false, CepCidade},           {17, 81, 0, true, ClienteRepresentante},
};

const std::vector<TCampo> kBradesco{
    {1, 68, B12, false, Vencimento},       {2, 1, 0, false, Cidade},
    {5, 1, 0, false, Emissao},             {5, 13, 0, false, NumeroTitulo},
    {5, 43, 0, false, Emissao},            {6, 78, 0, true, Valor},
    {8, 1, 0, false, ValorDesconto},       {8, 23, 0, false, DataDesconto},
    {8, 35, 0, false, MoraDiaria},         {10, 1, 0, false, NumeroBoleto},
    {11, 1, 0, false, CnpjCedente},        {12, 1, 0, false, Fixo<kProtesto05>},
    {13, 1, 0, false, TaxaAdicional},      {14, 1, 0, false, ObservacaoEspecie},
    {15, 5, 0, false, NomeCnpj},           {16, 5, 0, false, EnderecoBairro},
    {17, 5, 0, false, CepCidadeUf},        {17, 78, 0, true, ClienteBarraRepresentante},
};

const std::vector<TCampo> kCredinosp{
    {3, 62, B12, false, Vencimento},        {7, 1, 0, false, Emissao},
    {7, 13, 0, false, NumeroTitulo},        {7, 44, C17, false, Emissao},
    {9, 70, 0, true, Valor},                {12, 1, C12, false, Fixo<kPermanencia>},
    {13, 1, C12, false, Fixo<kCincoAoMes>}, {15, 1, C20, false, NotasLinha1},
    {16, 1, C20, false, NotasLinha2},       {21, 3, C20, false, NomeCnpj},
    {22, 3, C20, false, EnderecoBairro},    {23, 3, C20, false, CepCidadeUf},
};

const std::vector<TCampo> kReal{
    {2, 1, 0, false, Cidade},               {2, 68, B12, false, Vencimento},
    {6, 1, 0, false, Emissao},              {6, 13, 0, false, NumeroTitulo},
    {6, 47, 0, false, Emissao},             {7, 78, 0, true, Valor},
    {9, 1, 0, false, Fixo<kPermanencia5>},  {10, 1, 0, false, Fixo<kAoMes>},
    {12, 1, C20, false, NotasLinha1},       {13, 1, C20, false, NotasLinha2},
    {15, 5, C20, false, NomeCnpj},          {16, 5, C20, false, EnderecoBairro},
    {17, 5, C20, false, CepCidadeUf},
};

// The one map that uses JurosDia, the interest worked out from MORA, where other forms print the
// MORA_DIARIA column. The slip number is recorded but not printed.
const std::vector<TCampo> kMeroka{
    {2, 2, 0, false, Cidade},               {2, 62, 0, false, Vencimento},
    {6, 2, 0, false, Emissao},              {6, 14, 0, false, NumeroTitulo},
    {6, 30, 0, false, Fixo<kDupl>},         {6, 39, 0, false, Fixo<kN>},
    {7, 72, 0, true, Valor},                {9, 36, 0, false, JurosDia},
    {11, 2, 0, false, Fixo<kProtesto03>},   {12, 2, 0, false, Fixo<kDepositos>},
    {16, 9, 0, false, NomeCgc},             {17, 9, 0, false, EnderecoBairro},
    {18, 9, 0, false, CepCidade},
};

// Serves both as the page width given to the job and as the bound VerificaFormulario checks, so
// the two can't drift apart.
constexpr int kColunasBoleto = 82;

// What sets one form apart from another; ImprimeBoletos reads these values instead of testing the
// member.
struct TFormulario {
    // A reference to one of the tables above, which live as long as the program.
    const std::vector<TCampo>& campos;
    bool geometria;  // meroka keeps the job's geometry as the window set it
    // Page length for the job and upper bound for the field check. For meroka, whose geometry
    // isn't applied, it serves the check alone.
    int linhas;
    // Reaches the job only when oitoLpp is set; the other forms leave the job's lines per inch
    // untouched.
    print::TTamanhoQteLPP lpp;
    bool oitoLpp;  // Credinosp's form is counted at 8 lines per inch
    // Costs an extra query per slip, so it is set just for the forms whose maps use the notes.
    bool notasCooperativa;
};

// The forms are built on first use and stay, so the reference returned can be kept for the whole
// run.
const TFormulario& Formulario(Membro m) {
    static const TFormulario bb{kBancoDoBrasil, true, 24, print::TTamanhoQteLPP::Seis, false, false};
    static const TFormulario bradesco{kBradesco, true, 24, print::TTamanhoQteLPP::Seis, false, false};
    static const TFormulario credinosp{kCredinosp, true, 32, print::TTamanhoQteLPP::Oito, true, true};
    static const TFormulario real{kReal, true, 24, print::TTamanhoQteLPP::Seis, false, true};
    static const TFormulario meroka{kMeroka, false, 24, print::TTamanhoQteLPP::Seis, false, false};
    switch (m) {
        case Membro::BancoDoBrasil: return bb;
        case Membro::Bradesco: return bradesco;
        case Membro::Credinosp: return credinosp;
        case Membro::Real: return real;
        case Membro::Meroka: return meroka;
    }
    // Reached only with a value outside the enum, which gets the Banco do Brasil form.
    return bb;
}

void Imprime(print::TRDprint& job, const TCampo& c, const std::string& texto) {
    // For a right-aligned field the start depends on the text: "1,234.56" has 8 characters, so
    // with column 81 it starts at 73 and ends at 80.
    const int coluna = c.direita ? c.coluna - core::Length(texto) : c.coluna;
    if (c.fonte == 0)
        job.Imp(c.linha, coluna, texto);
    else
        job.ImpF(c.linha, coluna, texto, c.fonte);
}

// A title's number and printed state, in its own transaction: a title recorded stays so
// when a later one fails.
void Registra(db::Database& banco, const TTituloNumerado& t) {
    db::Transaction tr(banco);
    TComando q(Boletos_sql::MarcaTituloImpresso, &banco);
    // The number goes to the database as plain digits, without the separators that NumeroBoleto
    // prints.
    q->ParamByName("numero_titulo_banco")->SetAsString(std::to_string(t.numero));
    q->ParamByName("sequencial_titulo_receber")->SetAsInteger(t.sequencial);
    q->ExecSQL();
    // The title counts as recorded from here on; an exception before this line leaves it without
    // its commit.
    tr.Commit();
}

}  // namespace

std::string NotasCooperativa(db::Query& Titulos, std::int64_t sequencialTitulo) {
    Variant codigo = LeConfiguracao("CODIGO_COOPERATIVA");
    // A null, zero or negative code means no cooperative, and the remarks aren't even queried.
    if (codigo.IsNull() || !(codigo.AsFloat() > 0)) return "";
    // A command of its own on the same database: the title query must stay on its row, since the
    // slip is still being read from it.
    TComando q(Boletos_sql::ObservacoesTitulo, Titulos.Database());
    q->ParamByName("seq")->SetAsInteger(sequencialTitulo);
    q->Open();
    // Returns before the prefix is added, so a title without remarks doesn't print a bare "Nota
    // Fiscal: ".
    if (q->IsEmpty()) return "";
    // The first remark is taken outside the loop so that "/" falls only between remarks: rows 10
    // and 11 give "Nota Fiscal: 10/11".
    std::string texto = "Nota Fiscal: " + q->FieldByName("OBSERVACAO2")->AsString();
    for (q->Next(); !q->Eof(); q->Next()) texto += "/" + q->FieldByName("OBSERVACAO2")->AsString();
    return texto;
}

void VerificaFormulario(Membro membro) {
    const TFormulario& f = Formulario(membro);
    // Stops at the first field out of bounds. The table's own position is tested, so the outcome
    // is the same whatever the titles hold.
    for (const TCampo& c : f.campos)
        if (c.linha < 1 || c.linha > f.linhas || c.coluna < 1 || c.coluna > kColunasBoleto)
            throw core::Exception("O boleto não pode ser carregado: um campo na linha " + std::to_string(c.linha) +
                                  ", coluna " + std::to_string(c.coluna) + ", fica fora do formulário de " +
                                  std::to_string(f.linhas) + " linhas e " + std::to_string(kColunasBoleto) + " colunas.");
}

// Describes the run as a set of callbacks and hands it to ExecutaRodada. The callbacks capture
// this function's locals by reference, which holds because the run starts and ends inside this
// call.
TResultadoBoletos ImprimeBoletos(db::Query& Titulos, print::TRDprint& job, Membro membro) {
    // Comes before Open() so that a bad table stops the print with nothing opened and no slip
    // composed.
    VerificaFormulario(membro);
    const TFormulario& f = Formulario(membro);
    Titulos.Open();
    Titulos.First();
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::Unico;
    // The set-up comes once the slips are composed; cancelled, nothing is written.
    rodada.setup = TSetup::AoFim;
    // The titles are recorded in the database they were read from.
    rodada.banco = Titulos.Database();
    rodada.numeracao.origem = TNumeracao::Origem::Contado;
    // An empty query has no row to read the first number from, so 0 stands in. With 500 in the
    // first row, three titles take 500, 501 and 502.
    rodada.numeracao.inicial = Titulos.IsEmpty() ? 0 : Titulos.FieldByName("NUMERO_PRIMEIRO_BOLETO")->AsInteger();
    // Without this callback the run leaves the job's page set-up alone, which is what meroka
    // needs.
    if (f.geometria)
        rodada.geometria = [&](print::TRDprint& j) {
            j.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S12cpp);
            j.SetTamanhoQteColunas(kColunasBoleto);
            j.SetTamanhoQteLinhas(f.linhas);
            if (f.oitoLpp) j.SetTamanhoQteLPP(f.lpp);
        };
    // The keys are copied here because the query has already moved past the printed rows by the
    // time the titles are recorded.
    std::vector<std::int64_t> titulos;
    rodada.documentos = [&] {
        // Counts the titles and collects their keys in the same pass, in the order they will
        // print.
        for (Titulos.First(); !Titulos.Eof(); Titulos.Next())
            titulos.push_back(Titulos.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
        // Back to the first row: the print callback starts from wherever the query stands.
        Titulos.First();
        return static_cast<int>(titulos.size());
    };
    // The slips need no settings of their own, so each gets the defaults.
    rodada.documento = [](int, bool) { return TDocumento{}; };
    // The run takes the titles in the query's order: each slip is the query's current row.
    rodada.imprime = [&](int i, std::int64_t numero) {
        const TLinhaTitulo titulo{Titulos};
        // The key comes from the list and the fields from the current row; both speak of the same
        // title only while the callback runs once per title, in order from 0.
        const std::int64_t seq = titulos[static_cast<std::size_t>(i)];
        // The notes are fetched once for the slip, though two fields of the map print from them.
        const TSlip slip{titulo, numero, f.notasCooperativa ? NotasCooperativa(Titulos, seq) : ""};
        for (const TCampo& c : f.campos) {
            const std::optional<std::string> texto = c.texto(slip);
            // Both nullopt and an empty text leave the place on the form blank.
            if (texto && !texto->empty()) Imprime(job, c, *texto);
        }
        // Moves on only after the last field is printed, as the slip reads straight from the row.
        // Without this step each slip would repeat the first title.
        Titulos.Next();
    };
    rodada.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        // Finds the title by its index, since the query's current row is no longer the one being
        // recorded.
        Registra(banco, {titulos[static_cast<std::size_t>(i)], numero});
    };
    TFimRodada fim;
    ExecutaRodada(job, rodada, fim);
    TResultadoBoletos r;
    r.impresso = fim.impresso;
    // The result comes from what the run reports as recorded, not from the titles selected, so an
    // unprinted run returns an empty list.
    for (const TFimRodada::TGravado& g : fim.gravados)
        r.titulos.push_back({titulos[static_cast<std::size_t>(g.indice)], g.numero});
    return r;
}

}  // namespace layouts::boleto

namespace {
// Both pointers must be set, as they are dereferenced at once. The result is dropped, so a caller
// sees the outcome in the recorded titles or in an exception.
void Chama(db::Query*& Titulos, print::TRDprint*& RDprint, layouts::boleto::Membro m) {
    layouts::boleto::ImprimeBoletos(*Titulos, *RDprint, m);
}
}  // namespace

// The entry points differ only in the member they pass. They take the pointers by reference but
// don't change them.
void ImprimeBoletosNotaSaidaBancoDoBrasil(db::Query*& Titulos, print::TRDprint*& RDprint) {
    Chama(Titulos, RDprint, layouts::boleto::Membro::BancoDoBrasil);
}
void ImprimeBoletosNotaSaidaBradesco(db::Query*& Titulos, print::TRDprint*& RDprint) {
    Chama(Titulos, RDprint, layouts::boleto::Membro::Bradesco);
}
void ImprimeBoletosNotaSaidaCredinosp(db::Query*& Titulos, print::TRDprint*& RDprint) {
    Chama(Titulos, RDprint, layouts::boleto::Membro::Credinosp);
}
void ImprimeBoletosNotaSaidaReal(db::Query*& Titulos, print::TRDprint*& RDprint) {
    Chama(Titulos, RDprint, layouts::boleto::Membro::Real);
}
void ImprimeBoletoMeroka(db::Query*& Titulos, print::TRDprint*& RDprint) {
    Chama(Titulos, RDprint, layouts::boleto::Membro::Meroka);
}
