/*
 * Computes freight values, runs the freight bill statements against the database and prints two
 * layouts at fixed positions. The functions that write pass their steps to NumaTransacao, which
 * commits after the last one, so an exception in any step leaves the commit unreached. Those that
 * read open a query of their own, and some turn an empty answer into a default. The print
 * functions take the caller's data set and count on the page size set by the matching Prepara
 * function. Remarks go through BlocoObservacoes and then PedacosObservacao before ImprimeFrete
 * places them.
 */
#include "freight/ctrc/FreteCtrc.h"

#include <algorithm>
#include <cmath>

#include "freight/ctrc/FreteCtrc.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/print/RDprint.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace frete_ctrc {

namespace sql = FreteCtrc_sql;

// Each line gets a break, the last one too: two lines "a" and "b" give "a\nb\n", and an empty list
// gives an empty text.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    return texto;
}

namespace {

// The query made here serves only to supply the database on which the transaction is opened.
// Commit is reached only when passos returns normally; if it throws, t is destroyed uncommitted.
template <typename F>
void NumaTransacao(F&& passos) {
    auto q = NovaQuery();
    db::Transaction t(*q->Database());
    passos();
    t.Commit();
}

// Shared by the statements whose one parameter is the bill's key, which they must name
// ID_FRETE_CTRC.
void ExecutaComFrete(const std::vector<std::string>& texto, std::int64_t frete) {
    auto q = NovaQuery(texto);
    q->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    q->ExecSQL();
}

// A column that the data set lacks reads as empty text instead of raising, so a layout prints a
// blank there and goes on.
std::string Campo(db::DataSet& d, const char* nome) {
    db::Field* f = d.FindField(nome);
    return f ? f->AsString() : std::string();
}
// A missing column and a null both read as 0, so amounts print as zero and flags count as not set.
double Numero(db::DataSet& d, const char* nome) {
    db::Field* f = d.FindField(nome);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}
std::int64_t Chave(db::DataSet& d, const char* nome) {
    db::Field* f = d.FindField(nome);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}
// A whole number with at least `digitos` digits, zeros in front.
std::string ComZeros(std::int64_t v, int digitos) {
    // The sign comes off before the padding and goes back after it, so it is not counted as a
    // digit: -42 with 6 digits gives "-000042". A longer number such as 1234567 is not cut.
    std::string t = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(t.size()) < digitos) t.insert(0, static_cast<std::size_t>(digitos) - t.size(), '0');
    return v < 0 ? "-" + t : t;
}

std::string Trim(const std::string& s) { return core::Trim(s); }

// Line breaks as blanks.
std::string SemQuebras(std::string s) {
    // Replaces one for one, so a CR LF pair leaves two blanks and the length stays the same.
    for (char& ch : s)
        if (ch == '\r' || ch == '\n') ch = ' ';
    return s;
}

// Characters from..from+n-1 (1-based) of a text, counted in letters, not bytes.
std::string Pedaco(const std::string& s, std::size_t de, std::size_t n) {
    return core::Copy(s, static_cast<int>(de), static_cast<int>(n));
}

// A number right-aligned so that its last character lands on the column.
int Alinhado(int coluna, const std::string& texto) {
    // The six letters of "123.45" aligned on column 83 start at 83 - 6 + 1 = 78 and fill 78 to 83.
    return coluna - core::Length(texto) + 1;
}

}  // namespace

std::optional<double> ValorDoFrete(double pesoFrete, double valorTonelada) {
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // values.
    if (!(pesoFrete > 0) || !(valorTonelada > 0)) return std::nullopt;
    const double bruto = core::DecimalValue(pesoFrete / 1000 * valorTonelada);
    // The two steps can differ from a single rounding: 1000 kg at 10.3749 gives 10.375 and then
    // 10.38, where rounding once to two places would give 10.37.
    return core::RoundTo(core::RoundTo(bruto, -3), -2);
}

// The ICMS never enters the base. With a subtotal of 100, a toll of 10 and an ICMS of 12, the base
// is 110, and the total is 122 when icmsPagoTomador is set and 110 otherwise.
TTotaisFrete CalculaTotal(const TValoresFrete& v, bool icmsPagoTomador) {
    TTotaisFrete t;
    t.base = core::DecimalValue(v.subtotal + v.secCat + v.despesas + v.pedagio + v.outros);
    t.total = icmsPagoTomador ? core::DecimalValue(t.base + v.icms) : t.base;
    return t;
}

std::optional<double> ValorIcms(double base, double aliquota) {
    // Only an exact zero is refused, so a negative base is still computed. The rate is a
    // percentage: 1000 at 12 gives 120.
    if (base == 0 || aliquota == 0) return std::nullopt;
    return core::DecimalValue(base * (aliquota / 100));
}

// The choice between the numbering rules is made inside the statement, from the three settings
// bound below.
std::int64_t ProximoNumero(std::int64_t empresa, const TParametrosCTe& p) {
    auto q = NovaQuery(sql::ProximoNumero);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->ParamByName("AMBIENTE")->SetAsInteger(p.ambiente);
    q->ParamByName("CONTROLA")->SetAsInteger(p.controlaPorEmpresa);
    q->ParamByName("UTILIZA")->SetAsInteger(p.utilizaCte);
    q->Open();
    // No row and a row with a null number both count as no answer, and the numbering then starts
    // at 1.
    if (q->IsEmpty() || q->FieldByName("NUMERO")->IsNull()) return 1;
    return q->FieldByName("NUMERO")->AsInteger();
}

std::string Serie(std::int64_t empresa) {
    auto q = NovaQuery(sql::Serie);
    q->ParamByName("EMPRESA")->SetAsInteger(empresa);
    q->Open();
    // The fallback covers a missing row and a null, but a series stored as an empty text is
    // returned as it is.
    if (q->IsEmpty() || q->FieldByName("SERIE")->IsNull()) return "U";
    return q->FieldByName("SERIE")->AsString();
}

std::int64_t ReservaNumeroHomologacao(std::int64_t empresa, const TParametrosCTe& p) {
    return ProximoNumero(empresa, p);
}

void GeraFretes(const std::vector<std::int64_t>& notas, const TComposicaoFrete& c) {
    // Blanks alone count as no carrier, which goes to the package as 0.
    const std::string transportadora = Trim(c.transportadora);
    std::int64_t codigoTransportadora = 0;
    if (!transportadora.empty()) codigoTransportadora = core::StrToInt64(transportadora);
    NumaTransacao([&] {
        // The key is emptied first, or notes left under it by an earlier call would be taken along
        // with these. The statement has no parameter for the notes, so the rows must be in place
        // before ExecSQL.
        LimpaClausulaIn(1);
        for (std::int64_t n : notas) InsereClausulaIn(1, Variant(n));
        auto q = NovaQuery(sql::GerarFrete);
        q->ParamByName("sequencial_romaneio")->SetAsInteger(c.romaneio);
        q->ParamByName("id_entidade_remetente")->SetAsInteger(c.remetente);
        q->ParamByName("id_preco_frete")->SetAsInteger(c.precoFrete);
        q->ParamByName("id_natureza_carga")->SetAsInteger(c.natureza);
        q->ParamByName("quem_paga")->SetAsInteger(c.quemPaga);
        q->ParamByName("observacao")->SetAsString(c.observacao);
        q->ParamByName("sequencial_transportadora")->SetAsInteger(codigoTransportadora);
        q->ParamByName("considerar_peso")->SetAsFloat(c.considerarPeso);
        q->ParamByName("valor_frete")->SetAsFloat(c.valorFrete);
        q->ParamByName("peso_nota")->SetAsFloat(c.pesoNota);
        q->ParamByName("tipo_frete")->SetAsInteger(c.tipoFrete);
        q->ExecSQL();
    });
}

// The first two conditions depend only on whether their query finds a row; nothing in the row is
// read.
TCondicoesFrete Condicoes(std::int64_t frete) {
    TCondicoesFrete c;
    auto coligada = NovaQuery(sql::Q_Verifica_Coligada);
    coligada->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    coligada->Open();
    c.coligada = !coligada->IsEmpty();
    auto terceiros = NovaQuery(sql::Q_Terceiros);
    terceiros->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    terceiros->Open();
    c.terceiros = !terceiros->IsEmpty();
    const Variant gera = LeConfiguracao("gerar_titulo_frete_ctrc");
    // An absent setting counts as off, and so does any value other than 1.
    c.geraTitulo = !gera.IsNull() && gera.AsFloat() == 1;
    return c;
}

namespace {

// A code typed as text: a number, or null when empty (a typed null, so the package sees it).
void CodigoOuNulo(db::Param* p, const std::string& texto) {
    // Blanks alone count as empty; other text that is not a number raises in StrToInt64.
    const std::string t = core::Trim(texto);
    p->SetDataType(db::FieldType::Integer);
    if (t.empty()) p->Clear();
    else p->SetAsInteger(core::StrToInt64(t));
}

}  // namespace

// Binds the same parameters whichever sides apply, so the package call is complete in each case.
// With only coligada set, just the paying side carries the dialog's data; coligada with geraTitulo
// fills both sides; terceiros leaves the receiving side alone, whatever the other two say.
void GeraNotaFrete(std::int64_t frete, const TDadosTitulo& d, const TCondicoesFrete& c, bool soGerar,
                   core::TDateTime hoje) {
    NumaTransacao([&] {
        auto q = NovaQuery(sql::GeraNota);
        q->ParamByName("id_frete_ctrc")->SetAsInteger(frete);
        if (c.LadoPagar()) {
            CodigoOuNulo(q->ParamByName("objeto_custo_pagar"), d.objetoCusto);
            // A blank empenhoPagar goes as 0, while a blank objetoCusto above goes as null.
            q->ParamByName("empenho_pagar")->SetAsInteger(core::Trim(d.empenhoPagar).empty()
                                                              ? 0
                                                              : core::StrToInt64(core::Trim(d.empenhoPagar)));
            // This side can also apply through coligada alone. No title is due then, so today's
            // date replaces the one in the dialog data.
            q->ParamByName("vencimento_pagar")->SetAsDateTime(c.geraTitulo ? d.vencimentoPagar : hoje);
            q->ParamByName("observacao")->SetAsString(d.observacao);
        } else {
            q->ParamByName("objeto_custo_pagar")->SetAsInteger(0);
            q->ParamByName("empenho_pagar")->SetAsInteger(0);
            q->ParamByName("vencimento_pagar")->SetAsDateTime(hoje);
            q->ParamByName("observacao")->SetAsString("");
        }
        if (c.LadoReceber()) {
            CodigoOuNulo(q->ParamByName("objeto_custo_receber"), d.objetoCustoReceber);
            q->ParamByName("especie_cobranca_receber")->SetAsString(d.especieCobrancaReceber);
            q->ParamByName("vencimento_receber")->SetAsDateTime(d.vencimentoReceber);
            q->ParamByName("observacao_receber")->SetAsString(d.observacaoReceber);
            q->ParamByName("empenho_receber")->SetAsString(d.empenhoReceber);
        } else {
            // The zeros keep the types of the branch above: objeto_custo_receber is a number,
            // while especie_cobranca_receber and empenho_receber are text.
            q->ParamByName("objeto_custo_receber")->SetAsInteger(0);
            q->ParamByName("especie_cobranca_receber")->SetAsString("0");
            q->ParamByName("vencimento_receber")->SetAsDateTime(hoje);
            q->ParamByName("observacao_receber")->SetAsString("");
            q->ParamByName("empenho_receber")->SetAsString("0");
        }
        q->ExecSQL();
        // Follows the package call in the same transaction, so a bill whose note could not be
        // generated is not left marked as printed.
        if (!soGerar) ExecutaComFrete(sql::MarcaImpresso, frete);
    });
}

void CancelaFrete(std::int64_t frete) {
    NumaTransacao([&] { ExecutaComFrete(sql::CancelaFrete, frete); });
}

void ExcluiFrete(std::int64_t frete) {
    NumaTransacao([&] { ExecutaComFrete(sql::ExcluiFrete, frete); });
}

void VoltaPendente(std::int64_t frete) {
    NumaTransacao([&] {
        // The note is undone before the bill is released, and a failure in the second statement
        // takes the first one back with it.
        ExecutaComFrete(sql::DesfazerNota, frete);
        ExecutaComFrete(sql::Q_LiberaCTRC, frete);
    });
}

bool LiberaAlteracao(std::int64_t frete) {
    bool liberado = false;
    NumaTransacao([&] {
        // The situation is read inside the transaction that also holds the updates depending on
        // it.
        auto s = NovaQuery(sql::SituacaoCTe);
        s->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
        s->Open();
        // This return leaves only the lambda: NumaTransacao still commits, with nothing written,
        // and liberado stays false. A bill with no row here, or with a situation other than "A",
        // goes on to be released.
        if (!s->IsEmpty() && s->FieldByName("SITUACAO_CTE")->AsString() == "A") return;
        ExecutaComFrete(sql::DesfazerNota, frete);
        ExecutaComFrete(sql::LiberaAlteracao, frete);
        liberado = true;
    });
    return liberado;
}

bool TemNotasTransportadas(std::int64_t frete) {
    auto q = NovaQuery(sql::NotasTransportadas);
    q->ParamByName("ID_FRETE_CTRC")->SetAsInteger(frete);
    q->Open();
    // The answer is a count, so it is the value that decides and not the presence of a row, as it
    // is in Condicoes.
    return q->FieldByName("QUANTIDADE")->AsInteger() > 0;
}

void MarcaLiberado(std::int64_t frete) {
    NumaTransacao([&] { ExecutaComFrete(sql::LiberaEmissao, frete); });
}

void MarcaManifestosImpressos(std::int64_t frete) {
    NumaTransacao([&] { ExecutaComFrete(sql::Q_Imprime, frete); });
}

// ---- layouts ------------------------------------------------------------------------------

std::string BlocoObservacoes(const std::string& observacao, const std::string& rntrc, const std::string& seguradora,
                             const std::string& apolice, const std::string& averbacao, const std::string& responsavel) {
    std::string bloco = SemQuebras(observacao);
    // A label is added only together with its value, so a blank field leaves no bare heading. The
    // remark "Fragil" with RNTRC "123" and the rest blank gives "Fragil RNTRC 123".
    auto junta = [&](const char* rotulo, const std::string& valor) {
        if (!Trim(valor).empty()) bloco += std::string(rotulo) + SemQuebras(valor);
    };
    junta(" RNTRC ", rntrc);
    junta(" SEGURADORA ", seguradora);
    junta(" APOLICE ", apolice);
    junta(" AVERBACAO ", averbacao);
    // Who is responsible is stated only when an insurer is named.
    if (!Trim(seguradora).empty()) {
        static const char* const kResponsaveis[] = {"REMETENTE",    "EXPEDIDOR",    "RECEBEDOR",
                                                    "DESTINATARIO", "EMITENTE CTE", "TOMADOR DO SERVICO"};
        const std::string r = Trim(responsavel);
        // Blank or unreadable text falls back to 0, which prints REMETENTE. stoi stops at the
        // first character that is not a digit, so "4x" reads as 4 and prints EMITENTE CTE.
        int i = 0;
        if (!r.empty()) {
            try {
                i = std::stoi(r);
            } catch (...) {
                i = 0;
            }
        }
        // The range test guards the array index. A code outside 0 to 5, such as 7, prints the
        // label without a name.
        if (i >= 0 && i <= 5) bloco += std::string(" RESPONSAVEL SEGURO ") + kResponsaveis[i];
        else bloco += " RESPONSAVEL SEGURO ";
    }
    return Trim(JuntaLinhas(bloco));
}

std::vector<std::string> PedacosObservacao(const std::string& bloco) {
    std::vector<std::string> p;
    p.push_back(Pedaco(bloco, 1, 54));
    // The pieces start at 55, 111, 167, 223, 279 and 335, so the last one ends at letter 390 and
    // anything beyond is not printed. A short text still gives seven entries, which ImprimeFrete
    // relies on when it indexes them.
    for (std::size_t de = 55; de <= 335; de += 56) p.push_back(Pedaco(bloco, de, 56));
    return p;
}

void PreparaJobFrete(print::TRDprint& rd) {
    rd.SetTamanhoQteLinhas(48);
    rd.SetTamanhoQteColunas(100);
    rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    rd.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S10cpp);
    rd.SetPortaComunicacao("LPT1");
    rd.SetNumeroDeCopias(1);
    rd.SetAcentuacao(print::TAcentuacao::Transliterate);
    rd.SetUsaGerenciadorImpr(true);
    rd.SetTitulo("Emissão dos Fretes");
    rd.SetCaptionSetup("Configuração");
}

void PreparaJobManifesto(print::TRDprint& rd) {
    rd.SetTamanhoQteLinhas(51);
    rd.SetTamanhoQteColunas(170);
    rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
    rd.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
    rd.SetPortaComunicacao("LPT1");
    rd.SetNumeroDeCopias(1);
    rd.SetAcentuacao(print::TAcentuacao::Transliterate);
    rd.SetUsaGerenciadorImpr(true);
    rd.OpcoesPreview().SetBotaoImprimir(print::TBotaoImprimir::Invisivel);
}

// Prints the data set's current row without moving the cursor, and starts no page itself, so both
// are up to the caller. Positions are given as line, then column.
void ImprimeFrete(print::TRDprint& rd, db::DataSet& f, const std::string& cidadeEmpresa) {
    using print::comp17;
    using print::comp20;
    // Trimmed so that Alinhado measures only the digits and not any padding from the mask.
    auto num = [&](const char* campo, const char* mascara) {
        return Trim(core::FormatFloat(mascara, Numero(f, campo)));
    };
    rd.Imp(3, 77, ComZeros(Chave(f, "NUMERO_CTRC"), 6));
    rd.Imp(6, 79, Campo(f, "CODIGO_FRETE"));
    rd.Imp(7, 57, cidadeEmpresa);
    const std::string emissao = core::FormatDateTime("dd/mm/yyyy", Numero(f, "DATA_EMISSAO"));
    // The date text has a fixed width, so cutting it at 0, 3 and 6 yields the day, month and year,
    // each printed at its own column without the slashes.
    rd.Imp(7, 74, emissao.substr(0, 2));
    rd.Imp(7, 78, emissao.substr(3, 2));
    rd.Imp(7, 81, emissao.substr(6, 4));

    rd.Imp(9, 13, Campo(f, "NOME_REMETENTE"));
    // For a rural property the address and the documents come from the property's record; the name
    // above still comes from the bill's row.
    if (Numero(f, "PROPRIEDADE_RURAL_REMETENTE") == 1) {
        auto p = NovaQuery(sql::Q_PropriedadeRural);
        p->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Chave(f, "ID_PROPRIEDADE_REMETENTE"));
        p->Open();
        rd.Imp(10, 13, p->FieldByName("PROPRIEDADE")->AsString());
        rd.Imp(11, 13, p->FieldByName("CIDADE")->AsString());
        rd.Imp(11, 65, p->FieldByName("UF")->AsString());
        rd.Imp(12, 13, p->FieldByName("CPF")->AsString());
        rd.Imp(12, 61, p->FieldByName("INSCRICAO")->AsString());
    } else {
        rd.Imp(10, 13, Campo(f, "END_REMETENTE"));
        rd.Imp(11, 13, Campo(f, "CID_REMETENTE"));
        rd.Imp(11, 65, Campo(f, "UF_REMETENTE"));
        rd.Imp(12, 13, Campo(f, "CPF_CNPJ_REMETENTE"));
        rd.Imp(12, 61, Campo(f, "RG_INSC_REMETENTE"));
    }

    rd.Imp(14, 13, Campo(f, "NOME_DESTINATARIO"));
    const bool rural = Numero(f, "PROPRIEDADE_RURAL_DESTINATARIO") == 1;
    // Stays null unless the recipient is a rural property, so each use below tests rural before
    // touching it.
    std::unique_ptr<db::Query> prop;
    if (rural) {
        prop = NovaQuery(sql::Q_PropriedadeRural);
        prop->ParamByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(Chave(f, "ID_PROPRIEDADE_DESTINATARIO"));
        prop->Open();
    }
    // Text stored on the bill itself wins; only when it is blank does the property, or else the
    // registered entity, supply the value.
    auto ou = [&](const char* proprio, const char* entidade, const char* propriedade) {
        std::string v = Campo(f, proprio);
        if (!Trim(v).empty()) return v;
        return rural ? prop->FieldByName(propriedade)->AsString() : Campo(f, entidade);
    };
    rd.Imp(15, 13, ou("ENDERECO_DESTINATARIO", "END_DESTIN", "PROPRIEDADE"));
    rd.Imp(16, 13, ou("CIDADE_DESTINATARIO", "CID_DESTIN", "CIDADE"));
    rd.Imp(16, 65, ou("UF_DESTINATARIO", "UF_DESTIN", "UF"));
    // Unlike the address, the documents have no text of the bill's own to prefer, so they come
    // straight from the property or the entity.
    rd.Imp(17, 13, rural ? prop->FieldByName("CPF")->AsString() : Campo(f, "CPF_CNPJ_DESTINATARIO"));
    rd.Imp(17, 61, rural ? prop->FieldByName("INSCRICAO")->AsString() : Campo(f, "RG_INSC_DESTINATARIO"));

    rd.ImpF(19, 8, Pedaco(Campo(f, "NOME_CONSIGNATARIO"), 1, 48), comp17);
    rd.ImpF(20, 8, Pedaco(Campo(f, "ENDERECO_CONSIGNATARIO"), 1, 48), comp17);
    rd.ImpF(21, 8, Pedaco(Campo(f, "CIDADE_CONSIGNATARIO") + " - " + Campo(f, "UF_CONSIGNATARIO"), 1, 48), comp17);
    // One of the two boxes is always marked. A null QUEMPAGA reads as 0 and so marks the first.
    if (Numero(f, "QUEMPAGA") == 0) rd.Imp(22, 15, "X");
    else rd.Imp(22, 26, "X");
    std::string documentos;
    if (!Trim(Campo(f, "CPF_CNPJ_CONSIGNATARIO")).empty()) documentos = "CNPJ:" + Campo(f, "CPF_CNPJ_CONSIGNATARIO");
    if (!Trim(Campo(f, "RG_INSC_CONSIGNATARIO")).empty()) documentos += " I.E.:" + Campo(f, "RG_INSC_CONSIGNATARIO");
    if (!documentos.empty()) rd.ImpF(23, 18, documentos, comp17);
    rd.Imp(23, 77, ComZeros(Chave(f, "NUMERO_CTRC"), 6));

    rd.Imp(27, 5, Campo(f, "DESCRICAO_NATUREZA"));
    rd.Imp(27, 20, num("QTDE_VOLUMES", "0"));
    rd.Imp(27, 29, Campo(f, "ESPECIE"));
    rd.Imp(27, 47, num("PESO_FATURA", "0.00"));
    rd.Imp(27, 57, Campo(f, "M3_LITROS"));
    rd.Imp(27, 62, ComZeros(Chave(f, "NOTA_SAIDA_TRANSPORTADA"), 6));
    const std::string fatura = num("TOTAL_FATURA", "0.00");
    // Right-aligned so that amounts of different lengths end on the same column.
    rd.Imp(27, Alinhado(83, fatura), fatura);

    rd.Imp(31, 5, Campo(f, "MARCA_VEICULO"));
    rd.Imp(31, 25, Campo(f, "PLACA"));
    const std::string cidadePlaca = Campo(f, "CIDADE_PLACA"), ufPlaca = Campo(f, "UF_PLACA");
    if (!cidadePlaca.empty()) rd.Imp(31, Alinhado(55, cidadePlaca), cidadePlaca);
    if (!ufPlaca.empty()) rd.Imp(31, Alinhado(79, ufPlaca), ufPlaca);

    rd.ImpF(35, 5, num("PESO_FRETE", "0.00"), comp17);
    rd.Imp(35, 16, num("VALOR_SUBTOTAL", "0.00"));
    rd.ImpF(35, 26, num("VALOR_SEC_CAT", "0.00"), comp17);
    rd.ImpF(35, 29, num("VALOR_DESPESAS", "0.00"), comp17);
    rd.ImpF(35, 32, num("VALOR_PEDAGIO", "0.00"), comp17);
    rd.ImpF(35, 35, num("VALOR_OUTROS", "0.00"), comp17);
    rd.Imp(35, 44, num("VALOR_TOTAL", "0.00"));
    // With a rate of zero or null the three tax boxes stay blank instead of showing zeros.
    if (Numero(f, "ALIQUOTA") > 0) {
        rd.Imp(35, 59, num("BASE_CALCULO", "0.00"));
        rd.Imp(35, 68, num("ALIQUOTA", "0.0"));
        rd.Imp(35, 79, num("VALOR_ICMS", "0.00"));
    }
    rd.Imp(38, 6, Campo(f, "CIDADE_COLETA"));
    rd.Imp(38, 46, Campo(f, "CIDADE_ENTREGA"));

    const std::vector<std::string> pedacos =
        PedacosObservacao(BlocoObservacoes(Campo(f, "OBSERVACAO"), Campo(f, "NUMERO_RNTRC"), Campo(f, "SEGURADORA"),
                                           Campo(f, "NUMERO_APOLICE"), Campo(f, "AVERBACAO"),
                                           Campo(f, "RESPONSAVEL_SEGURO")));
    // The remarks use a tighter line pitch than the rest of the form. The pitch is set back after
    // them, or what is printed next would no longer match the positions laid out for six.
    rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
    rd.ImpF(40, 59, pedacos[0], comp20);
    // The first piece starts two columns further right than these and is two letters shorter, 54
    // against 56.
    for (int i = 1; i <= 6; ++i) rd.ImpF(40 + i, 57, pedacos[static_cast<std::size_t>(i)], comp20);
    rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
}

namespace {

// Reads the plate, city and manifest number from the current row, so it has to run before the
// cursor moves on.
void CabecalhoManifesto(print::TRDprint& rd, db::DataSet& l, core::TDateTime hoje) {
    using print::comp12;
    using print::comp17;
    rd.ImpF(0, 1, " ", comp17);
    rd.ImpF(1, 1, " ", comp12);
    rd.ImpF(3, 60, "PLACA:", comp17);
    rd.ImpF(3, 68, Campo(l, "PLACA"), comp17);
    rd.ImpF(4, 123, Campo(l, "CIDADE_EMPRESA"), comp17);
    rd.ImpF(4, 151, ComZeros(Chave(l, "NUMERO_MANIFESTO"), 6), comp12);
    const std::string mes = core::UpperCase(MesExtenso(core::MonthOf(hoje)));
    rd.ImpF(5, 122, core::FormatDateTime("dd", hoje), comp17);
    rd.ImpF(5, 125, "DE", comp17);
    rd.ImpF(5, 128, mes, comp17);
    rd.ImpF(5, 141, "DE", comp17);
    rd.ImpF(5, 144, core::FormatDateTime("yyyy", hoje), comp17);
}

// Takes the remark as a parameter because the data set has already moved past the row it belongs
// to when this is called.
void RodapeManifesto(print::TRDprint& rd, const std::string& observacao, const std::string& cidade,
                     core::TDateTime hoje) {
    using print::comp17;
    rd.ImpF(45, 2, observacao, comp17);
    rd.ImpF(45, 114, cidade, comp17);
    rd.ImpF(45, 131, " / ", comp17);
    rd.ImpF(45, 134, core::FormatDateTime("dd", hoje), comp17);
    rd.ImpF(45, 137, "DE", comp17);
    rd.ImpF(45, 140, core::UpperCase(MesExtenso(core::MonthOf(hoje))), comp17);
    rd.ImpF(45, 150, "DE", comp17);
    rd.ImpF(45, 153, core::FormatDateTime("yyyy", hoje), comp17);
}

}  // namespace

void ImprimeManifesto(print::TRDprint& rd, db::DataSet& l, const std::string& cidadeEmpresa, core::TDateTime hoje) {
    using print::comp17;
    int linha = 9;
    bool cabecalho = true;
    std::string observacao;
    l.First();
    while (!l.Eof()) {
        // The head waits for the next row instead of being printed at the page break, so it shows
        // the data of the first row on its page.
        if (cabecalho) {
            CabecalhoManifesto(rd, l, hoje);
            cabecalho = false;
        }
        // Kept before Next, so the foot shows the remark of the last row printed on the page.
        observacao = Campo(l, "OBSERVACAO");
        // A minimum of one digit means no padding: the number prints as it is, and a missing one
        // prints as 0.
        rd.ImpF(linha, 2, ComZeros(Chave(l, "NUMERO_CTRC"), 1), comp17);
        rd.ImpF(linha, 17, Campo(l, "SERIE_CONHECIMENTO"), comp17);
        rd.ImpF(linha, 25, ComZeros(Chave(l, "NOTA_SAIDA"), 1), comp17);
        rd.ImpF(linha, 39, Campo(l, "SERIE_NOTA"), comp17);
        const std::string total = Trim(core::FormatFloat("0.00", Numero(l, "VALOR_TOTAL")));
        rd.ImpF(linha, Alinhado(58, total), total, comp17);
        rd.ImpF(linha, 65, Campo(l, "RAZAO_EMPRESA"), comp17);
        rd.ImpF(linha, 115, Campo(l, "RAZAO_CLIENTE"), comp17);
        l.Next();
        if (linha == 41) {
            RodapeManifesto(rd, observacao, cidadeEmpresa, hoje);
            linha = 9;
            // A new page is started only when rows remain, so a list that exactly fills a page
            // leaves no blank one behind.
            if (!l.Eof()) {
                rd.Novapagina();
                cabecalho = true;
            }
            // Skips the foot test below, which would print the foot a second time when the full
            // page is also the last.
            continue;
        }
        ++linha;
        // Closes a page that the rows did not fill.
        if (l.Eof()) RodapeManifesto(rd, observacao, cidadeEmpresa, hoje);
    }
}

}  // namespace frete_ctrc
