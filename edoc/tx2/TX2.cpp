/*
 * Builds the text of one electronic note as NAME=value lines between INCLUIR and SALVAR, drawing
 * its values from database queries. gerarTX2NFe drives the work: it reads the access key,
 * assembles one set of named parameter values, then hands the same line list to the helpers that
 * append references, billing, items and payments. Line order carries the nesting, so each helper
 * closes the blocks it opens before it returns. The payment step also searches the lines already
 * written, so it has to run after the header. Broken business rules stop the build with an
 * exception, while a failure to store the finished text does not.
 */
#include "edoc/tx2/TX2.h"
#include "edoc/tx2/Comum.h"

#include <memory>
#include <vector>

#include "edoc/tx2/U_eDocTX2.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalDigitos.h"
#include "shell/GlobalSessao.h"

namespace edoc::tx2 {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

// A statement of the writer with the parameters it names set; the others are ignored, so
// one set of values serves every block.
struct ValorParametro {
    // Not owned: the pointer must outlive the entry, which holds here because the names are string
    // literals.
    const char* nome;
    // Every value is bound as a string, numeric ids included.
    std::string texto;
};

// Returns the query already open. A name the statement lacks is skipped because FindParam gives
// null for it, so a misspelt name in the set raises nothing here and merely leaves that parameter
// without a value.
QueryPtr AbreComValores(const std::vector<std::string>& sql, const std::vector<ValorParametro>& valores) {
    QueryPtr q = NovaQuery(sql);
    for (const ValorParametro& v : valores)
        if (db::Param* p = q->Params().FindParam(v.nome)) p->SetAsString(v.texto);
    q->Open();
    return q;
}

// Standard Base64 with padding. A 20-byte SHA-1 digest gives six full groups (24 characters), then
// two left-over bytes that become three characters and one "=", 28 in all.
std::string Base64(const SHA1Digest& d) {
    static constexpr char kAlfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string s;
    std::size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would
    // wrap around for fewer than two bytes.
    for (; i + 2 < d.size(); i += 3) {
        unsigned v = (unsigned(d[i]) << 16) | (unsigned(d[i + 1]) << 8) | unsigned(d[i + 2]);
        for (int k = 18; k >= 0; k -= 6) s += kAlfabeto[(v >> k) & 63];
    }
    if (i < d.size()) {
        unsigned v = unsigned(d[i]) << 16;
        if (i + 1 < d.size()) v |= unsigned(d[i + 1]) << 8;
        s += kAlfabeto[(v >> 18) & 63];
        s += kAlfabeto[(v >> 12) & 63];
        // With two bytes left the third character carries the last four bits of the second byte;
        // with one byte left it is padding, so the text ends in "==".
        s += i + 1 < d.size() ? kAlfabeto[(v >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}

// The log callback is optional; without one the message is dropped.
void Log(const ContextoTX2& c, const std::string& texto) {
    if (c.log) c.log(texto);
}

// Entry notes of a stock entry ('ES') whose category moves no stock must name the
// movement that reverses them.
void validarCategoriaNotaEntrada(const db::DataSet& chave, const ContextoTX2& contexto) {
    Log(contexto, "Validando Categoria da Nota de Entrada");
    if (Texto(chave, "ORIGEM") == "ES") {
        QueryPtr c = AbreComValores(U_eDocTX2_sql::Q_CategoriaEntrada,
                                    {{"NUMERO_CATEGORIA", Texto(chave, "NUMERO_CATEGORIA_ENTRADA")}});
        // All three conditions must hold to refuse the note: a category row exists, it has "N" for
        // stock, and its reversal movement is empty or null. A category that is not found passes.
        if (!c->IsEmpty() && Texto(*c, "ATUALIZA_ESTOQUE") == "N" &&
            Texto(*c, "CODIGO_TIPO_MOVIMENTACAO_ESTORNO").empty())
            throw core::Exception(
                "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação de Estorno(Saída) "
                "na "
                "Categoria da Nota!\rCategoria de Entrada: " +
                Texto(*c, "NUMERO_CATEGORIA") + "-" + Texto(*c, "DESCRICAO"));
    }
    Log(contexto, "Categoria da Nota de Entrada Validada!!");
}

// The notes the note refers to, one part each, in this order: the complemented entry
// note, the notes received for indirect export, returned notes, an entry note's and an
// exit note's related documents, returned fiscal-printer coupons, returned electronic
// coupons, producers' notes, and another's notes given back from an indirect export.
void gerarTX2ReferenciasNFe(core::StringList& lista, const std::vector<ValorParametro>& v) {
    // Holds pointers to the statements, not copies. The array order is the output order, and a
    // kind of reference with no rows adds no lines.
    static const std::vector<std::string>* const kReferencias[] = {
        &U_eDocTX2_sql::Q_TagsNFeRefComplementoEntrada, &U_eDocTX2_sql::Q_nfRef_Exportacao_indireta,
        &U_eDocTX2_sql::Q_TagsNFeRefDevolucao,          &U_eDocTX2_sql::Q_TagsNFeRefEntradaDocumentos,
        &U_eDocTX2_sql::Q_TagsNFeRefSaidaDocumentos,    &U_eDocTX2_sql::Q_TagsNFeRefECF,
        &U_eDocTX2_sql::Q_TagsNFeRefCupom,              &U_eDocTX2_sql::Q_TagsNFeRefNotasProdutor,
        &U_eDocTX2_sql::Q_TagsNFeRefDevolucaoExportIndireta};
    for (const auto* sql : kReferencias) {
        QueryPtr q = AbreComValores(*sql, v);
        EscrevePartes(lista, *q, "Nref");
    }
}

// The invoice goes in one COBRANCA block and each instalment in a further block of its own.
// Without an invoice row nothing is written, even if instalments exist.
void gerarTX2CobrancaNFe(core::StringList& lista, const std::vector<ValorParametro>& v) {
    QueryPtr fatura = AbreComValores(U_eDocTX2_sql::Q_Fatura, v);
    if (fatura->IsEmpty()) return;
    lista.Add("INCLUIRCOBRANCA");
    escreverCamposTX2(lista, *fatura);
    lista.Add("SALVARCOBRANCA");
    QueryPtr d = AbreComValores(U_eDocTX2_sql::Q_Duplicatas, v);
    int n = 0;
    for (d->First(); !d->Eof(); d->Next()) {
        lista.Add("INCLUIRCOBRANCA");
        std::string numero = std::to_string(++n);
        // Pads the running number to three digits: 7 becomes "007", 123 stays as it is and 1000 is
        // written whole. The size test keeps the unsigned subtraction from wrapping once there are
        // more than three digits.
        lista.Add("NDUP_Y08=" + std::string(numero.size() < 3 ? 3 - numero.size() : 0, '0') + numero);
        escreverCamposTX2(lista, *d);
        lista.Add("SALVARCOBRANCA");
    }
}

// Expects the item's ID_ITEM_NOTA in the values. The ADI parts are nested inside the DI part, so
// the closing DI line must come after the last addition; an item without a DI row writes nothing.
void gerarTX2DINFe(core::StringList& lista, const std::vector<ValorParametro>& v) {
    QueryPtr di = AbreComValores(U_eDocTX2_sql::Q_TagsNFeItemDI, v);
    if (di->IsEmpty()) return;
    lista.Add("INCLUIRPARTE=DI");
    escreverCamposTX2(lista, *di);
    QueryPtr adicoes = AbreComValores(U_eDocTX2_sql::Q_TagsNFeItemDIAdicoes, v);
    // Restarts at 1 for each DI, counting rows in the order the query returns them.
    int seq = 0;
    for (adicoes->First(); !adicoes->Eof(); adicoes->Next()) {
        lista.Add("INCLUIRPARTE=ADI");
        // The addition's fields in the layout's order, its sequence after its number.
        const db::Field* numero = adicoes->Fields(0);
        if (!numero->IsNull()) lista.Add(numero->FieldName() + "=" + core::Trim(numero->AsString()));
        lista.Add("NSEQADIC_I27=" + std::to_string(++seq));
        // Starts at 1 because column 0 is already written, and stops before the last column, which
        // is left out as in escreverCamposTX2. With four columns the output is column 0, the
        // sequence, column 1, column 2.
        for (int i = 1; i + 1 < adicoes->FieldCount(); ++i) {
            const db::Field* f = adicoes->Fields(i);
            if (!f->IsNull()) lista.Add(f->FieldName() + "=" + core::Trim(JuntaLinhas(f->AsString())));
        }
        lista.Add("SALVARPARTE=ADI");
    }
    lista.Add("SALVARPARTE=DI");
}

// Three outcomes for an item: with indirect-export rows, one detExport per row, each repeating the
// drawback number if there is one; with only a drawback number, a single detExport holding just
// that; with neither, nothing.
void gerarTX2DetExport(core::StringList& lista, const std::vector<ValorParametro>& v) {
    QueryPtr drawback = AbreComValores(U_eDocTX2_sql::Q_buscaDrawBack, v);
    const std::string numero = drawback->IsEmpty() ? std::string() : Texto(*drawback, "NUMERO_DRAWBACK");
    QueryPtr q = AbreComValores(U_eDocTX2_sql::Q_DetExportIndireta, v);
    bool algum = false;
    for (q->First(); !q->Eof(); q->Next()) {
        algum = true;
        lista.Add("INCLUIRPARTE=detExport");
        if (!numero.empty()) lista.Add("NDRAW_I51=" + numero);
        lista.Add("INCLUIRPARTE=ExportInd");
        escreverCamposTX2(lista, *q);
        lista.Add("SALVARPARTE=ExportInd");
        lista.Add("SALVARPARTE=detExport");
    }
    if (!algum && !numero.empty()) {
        lista.Add("INCLUIRPARTE=detExport");
        lista.Add("NDRAW_I51=" + numero);
        lista.Add("SALVARPARTE=detExport");
    }
}

// Takes the values by copy because it overwrites AMBIENTE; the caller's set keeps the real
// environment for the payment step that follows.
void gerarTX2ItensNFe(core::StringList& lista, std::vector<ValorParametro> nota) {
    // The items ask the technical notes of production whatever the server's environment.
    for (ValorParametro& v : nota)
        if (std::string(v.nome) == "AMBIENTE") v.texto = "P";
    QueryPtr itens = AbreComValores(U_eDocTX2_sql::Q_TagsNFeItem, nota);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        lista.Add("INCLUIRITEM");
        escreverCamposTX2(lista, *itens);
        // The statements below the item level receive only the item's id, none of the note's
        // values.
        const std::vector<ValorParametro> item{{"ID_ITEM_NOTA", Texto(*itens, "ID_ITEM_NOTA")}};
        gerarTX2DINFe(lista, item);
        QueryPtr exportacao = AbreComValores(U_eDocTX2_sql::Q_TagsNFeItemExportacao, item);
        if (!exportacao->IsEmpty()) escreverCamposTX2(lista, *exportacao);
        gerarTX2DetExport(lista, item);
        lista.Add("SALVARITEM");
    }
}

// The payment groups (YA) and the intermediary (YB). The intermediary indicator the
// header wrote is the one the groups follow; a note the intermediary rules do not reach
// yet loses it. Payment codes 16 to 19 are refused before their date.
void GerarPagamentosNFe(core::StringList& lista, const std::vector<ValorParametro>& nota,
                        const std::string& tipoDocumento, const ContextoTX2& contexto, std::int64_t id_nota) {
    QueryPtr intermediador = AbreComValores(U_eDocTX2_sql::Q_Intermediador, nota);
    bool intermediario = false;
    // -1 means the header wrote no indicator line, in which case there is nothing to delete and
    // the flag stays false.
    int linhaIndicador = -1;
    for (int i = 0; i < lista.Count(); ++i) {
        // Upper-cased so that the match does not depend on the case of the column name. The prefix
        // is 17 characters long, so substr(17) is the value: "INDINTERMED_B25C=1" gives "1" and
        // sets the flag.
        const std::string l = core::UpperCase(lista[i]);
        if (l.rfind("INDINTERMED_B25C=", 0) != 0) continue;
        linhaIndicador = i;
        intermediario = core::StrToIntDef(core::Trim(l.substr(17)), 0) == 1;
    }
    if (linhaIndicador >= 0 && Texto(*intermediador, "VIGENTE") != "1") {
        // Deleted after the scan, so the loop never runs over shifting indexes. The flag is
        // cleared with it to keep the line and the payment parameters in agreement.
        lista.Delete(linhaIndicador);
        intermediario = false;
    }
    const std::string enviou(intermediario ? "1" : "0");
    std::vector<ValorParametro> v = nota;
    // The same flag goes in under two names, so a statement may use either one.
    v.push_back({"ENVIOU_B25C", enviou});
    v.push_back({"ENVIOU", enviou});
    v.push_back({"CNPJ_INTERMED", Texto(*intermediador, "CNPJ_INTERMED")});
    v.push_back({"ID_PERFIL", Texto(*intermediador, "ID_PERFIL")});
    // A card sale through the order's checkout is paid as its transaction says; any other
    // note as its payment form or charge species says.
    QueryPtr pagamentos = AbreComValores(U_eDocTX2_sql::Q_TagsNFePagamentoCartao, v);
    // The general payment statement is opened only when the card statement returns no rows; the
    // two are never combined.
    if (pagamentos->IsEmpty()) pagamentos = AbreComValores(U_eDocTX2_sql::Q_ParteNFe, v);
    if (!pagamentos->IsEmpty() && Texto(*intermediador, "FUTURA") == "1") {
        // Text that is not a number becomes 0 and so passes the check. "17" is refused, "01" reads
        // as 1 and goes on.
        const int codigo = core::StrToIntDef(core::Trim(Texto(*pagamentos, "TPAG_YA02")), 0);
        if (codigo >= 16 && codigo <= 19) {
            // The callback must run before the throw, which leaves the function.
            if (contexto.voltarDigitacao) contexto.voltarDigitacao(id_nota);
            throw core::Exception(
                "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
                Texto(*intermediador, "VIGENCIA_TEXTO") + " para o ambiente de " + contexto.descricaoAmbiente + ".");
        }
    }
    EscrevePartes(lista, *pagamentos, "YA");
    // The YB part needs both the flag as it stands after the date rule and a document of type "1".
    if (enviou == "1" && tipoDocumento == "1") {
        QueryPtr yb = AbreComValores(U_eDocTX2_sql::Q_Parte_YB, v);
        EscrevePartes(lista, *yb, "YB");
    }
}

// Whether the vehicle, trailer and RNTC go: the older layout always; otherwise with the
// company's "not across towns" setting only inside the issuer's town, else for foreign
// recipients and those of the issuer's state.
bool EnviaTransporte(const db::DataSet& chave) {
    const bool mesmoEstado = Texto(chave, "UF_DEST") == Texto(chave, "UF_EMIT");
    // This test comes before the layout test and so outranks it: with the setting on, a layout "3"
    // note to another town still returns false. Both "0" and empty count as off. Towns are
    // compared trimmed and without regard to case, and only count as equal within the same state.
    if (Texto(chave, "NAO_ENVIA_TRANSP") != "0" && !Texto(chave, "NAO_ENVIA_TRANSP").empty())
        return mesmoEstado && core::UpperCase(core::Trim(Texto(chave, "CIDADE_DEST"))) ==
                                  core::UpperCase(core::Trim(Texto(chave, "CIDADE_EMIT")));
    if (Texto(chave, "LAYOUT") == "3") return true;
    return mesmoEstado || Texto(chave, "UF_DEST") == "EX";
}

}  // namespace

// Writes the current row only, without moving the cursor. The last column is never written, so a
// statement used here must end in a column that is not meant for the output. Null columns are
// skipped, while an empty but non-null one still gives "NAME=".
void escreverCamposTX2(core::StringList& lista, const db::DataSet& query) {
    for (int i = 0; i + 1 < query.FieldCount(); ++i) {
        const db::Field* f = query.Fields(i);
        if (f->IsNull()) continue;
        lista.Add(f->FieldName() + "=" + core::Trim(JuntaLinhas(f->AsString())));
    }
}

// Each call draws a new number from the sequence, so it should be called once per batch and the
// returned value reused.
std::int64_t gerarNumeroLote(core::StringList& lista) {
    const auto numero = static_cast<std::int64_t>(ProximaSequencia("KORVA_NFE.SQ_NUMERO_LOTE"));
    lista.Add("NumLote=" + std::to_string(numero));
    return numero;
}

std::string hashCSRT(const std::optional<std::string>& codigoCSRT, const std::string& envia_hash_resp_tecnico,
                     const std::string& chave) {
    // The code must come before the key in the hashed text, as the digest depends on the order. An
    // absent code and an empty one are treated alike, and both take the hexadecimal form below.
    if (codigoCSRT && !codigoCSRT->empty()) return Base64(SHA1Texto(*codigoCSRT + chave));
    return SHA1Hexa(SHA1Texto(envia_hash_resp_tecnico + chave));
}

void gerarTX2NFe(TNFe& nfe, const ContextoTX2& contexto) {
    // A fresh list replaces any earlier one on each call. The reference taken next points into the
    // object nfe.NFe owns, so that pointer must not be replaced before this function ends. If an
    // exception leaves the function, nfe keeps the partial list without its SALVAR line.
    nfe.NFe = std::make_shared<core::StringList>();
    core::StringList& lista = *nfe.NFe;
    lista.Add("INCLUIR");
    const std::string id = std::to_string(nfe.id_nota);

    // The key is the note's own, read before the header: the hash is made from it.
    QueryPtr chave = AbreComValores(U_eDocTX2_sql::Q_ChaveNFe, {{"ID_NOTA", id}});
    nfe.chave_acesso = chave->IsEmpty() ? std::string() : core::Trim(Texto(*chave, "CHAVE"));
    if (nfe.chave_acesso.empty()) throw core::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");
    const std::string enviaHash = Texto(*chave, "ENVIA_HASH");

    // One set for all the note's statements. The CST flags become "0" only for an exact "0";
    // anything else, empty included, becomes "1". The environment is cut to its first letter and
    // defaults to "P". CRT starts empty because it is read from the header, which this same set
    // opens.
    const std::vector<ValorParametro> nota{
        {"ID_NOTA", id},
        {"ID_NOTA_FISCAL", id},
        {"CHAVE_ACESSO", nfe.chave_acesso},
        {"CODIGO_UF", Texto(*chave, "CODIGO_UF")},
        {"EXISTECST900", Texto(*chave, "CST900") == "0" ? "0" : "1"},
        {"EXISTECST51", Texto(*chave, "CST51") == "0" ? "0" : "1"},
        {"IMPRESSORA_EDOC", contexto.impressoraEdoc},
        {"NAO_ENVIA_TRANSP", Texto(*chave, "NAO_ENVIA_TRANSP")},
        {"TRANSPORTE", EnviaTransporte(*chave) ? "1" : "0"},
        {"AMBIENTE", contexto.ambiente.empty() ? "P" : contexto.ambiente.substr(0, 1)},
        {"HASHCSRT", enviaHash == "1" ? hashCSRT(contexto.codigoCSRT, enviaHash, nfe.chave_acesso) : ""},
        {"MODELO_DOC", Texto(*chave, "MODELO")},
        {"LAYOUT", Texto(*chave, "LAYOUT")},
        {"CRT", ""},
    };
    QueryPtr cabecalho = AbreComValores(U_eDocTX2_sql::Q_TagsNFe, nota);
    if (cabecalho->IsEmpty()) throw core::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    // From here on the statements see the header's CRT_C21 as CRT.
    std::vector<ValorParametro> valores = nota;
    for (ValorParametro& v : valores)
        if (std::string(v.nome) == "CRT") v.texto = Texto(*cabecalho, "CRT_C21");

    // This check and the series check below run before any header line is added.
    if (Texto(*chave, "TIPO_DOCUMENTO") == "0") validarCategoriaNotaEntrada(*chave, contexto);
    if (Texto(*chave, "TIPO_PESSOA") == "F") {
        const std::string serie = Texto(*chave, "SERIE");
        // A series that is not a number becomes -1 and is refused like any other outside the
        // range. Both ends are allowed: "920" and "969" pass, "919" and "970" do not.
        const int n = core::StrToIntDef(core::Trim(serie), -1);
        if (n < 920 || n > 969)
            throw core::Exception(
                "Atenção! Série " + serie +
                " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                "entre 920 e 969");
    }
    // Must precede GerarPagamentosNFe, which looks for the intermediary indicator among these
    // lines.
    escreverCamposTX2(lista, *cabecalho);
    gerarTX2ReferenciasNFe(lista, valores);
    gerarTX2CobrancaNFe(lista, valores);
    QueryPtr exportacao = AbreComValores(U_eDocTX2_sql::Q_TagsNFeExportacao, valores);
    if (!exportacao->IsEmpty()) escreverCamposTX2(lista, *exportacao);
    QueryPtr observacao = AbreComValores(U_eDocTX2_sql::Q_ObsCont, valores);
    if (!observacao->IsEmpty()) escreverCamposTX2(lista, *observacao);
    QueryPtr autorizados = AbreComValores(U_eDocTX2_sql::Q_TagsNFeAutorizaXML, valores);
    EscrevePartes(lista, *autorizados, "AUTXML");

    gerarTX2ItensNFe(lista, valores);
    GerarPagamentosNFe(lista, valores, Texto(*chave, "TIPO_DOCUMENTO"), contexto, nfe.id_nota);
    // Called before the closing line, so that lines the callback appends to nfe.NFe still fall
    // inside the note.
    if (contexto.adicionarEmail) contexto.adicionarEmail(nfe);
    lista.Add("SALVAR");
    // Comes after SALVAR so that the stored text is the complete block.
    gravarTX2NFe(nfe);
}

std::int64_t empresaDaNotaFiscal(std::int64_t id_nota) {
    QueryPtr q = AbreComValores(U_eDocTX2_sql::EmpresaDaNotaFiscal, {{"NOTA", core::FloatToStr(id_nota)}});
    // 0 stands for a note that was not found, so callers must not take it for a company number.
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

void gravarTX2NFe(const TNFe& nfe) {
    try {
        auto q = NovaQuery(U_eDocTX2_sql::GravarTX2NFe);
        // A note whose list was never created is stored with empty text instead of dereferencing a
        // null pointer.
        q->ParamByName("TX2")->SetAsString(nfe.NFe ? nfe.NFe->Text() : std::string());
        q->ParamByName("CHAVE")->SetAsString(nfe.chave_acesso);
        q->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(nfe.id_nota);
        q->ExecSQL();
    } catch (const std::exception&) {
        // The text is kept for whoever looks at the note later; the send goes on without it.
    }
}

}  // namespace edoc::tx2
