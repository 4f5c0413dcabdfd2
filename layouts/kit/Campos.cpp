// The fields of a form checked when its layout is loaded (Campos.h).
#include "layouts/kit/Campos.h"

#include <algorithm>

#include "layouts/kit/NotaSaida.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/print/RDprint.h"
#include "shell/GlobalSessao.h"

namespace layouts {

// Names are upper-cased here because `VerificaCampos` upper-cases a field's `dado` and then
// compares exactly; a list built any other way must be in upper case too.
std::vector<std::string> Colunas(const db::DataSet& dados) {
    std::vector<std::string> c;
    for (int i = 0; i < dados.FieldCount(); ++i) c.push_back(core::UpperCase(dados.Fields(i)->FieldName()));
    return c;
}

// Opens the statement only for the columns of its result, so the bind values need not match any
// row: the names are there even when the result is empty.
std::vector<std::string> ColunasDe(const std::vector<std::string>& texto,
                                   const std::vector<std::pair<const char*, db::Value>>& binds) {
    auto q = NovaQuery(texto);
    AtribuiBinds(*q, binds);
    q->Open();
    return Colunas(*q);
}

// Stops at the first bad field with an exception that names the layout and the field. A field
// without `dado` has no column to look up, so only its place is checked.
void VerificaCampos(const std::string& layout, const TGeometria& forma, const std::vector<TCampo>& campos,
                    const std::vector<std::string>& colunas) {
    // Always throws, so a field that fails the column check never reaches the place check.
    auto recusa = [&](const TCampo& c, const std::string& porque) {
        throw core::Exception("O layout " + layout + " não pode ser carregado: o campo " + c.nome + " " + porque + ".");
    };
    for (const TCampo& c : campos) {
        if (c.dado && std::find(colunas.begin(), colunas.end(), core::UpperCase(c.dado)) == colunas.end())
            recusa(c, std::string("lê a coluna ") + c.dado + ", que a consulta não traz");
        // The last column is inclusive: column 20 with width 10 ends at 29. A width of 0 counts as
        // 1, so such a field is checked at its starting column only.
        const int ultima = c.coluna + std::max(c.largura, 1) - 1;
        // Rows and columns count from 1; a field may end exactly on the form's last column.
        if (c.linha < 1 || c.linha > forma.linhas || c.coluna < 1 || ultima > forma.colunas)
            recusa(c, "na linha " + std::to_string(c.linha) + ", colunas " + std::to_string(c.coluna) + " a " +
                          std::to_string(ultima) + ", fica fora do formulário de " + std::to_string(forma.linhas) +
                          " linhas e " + std::to_string(forma.colunas) + " colunas");
    }
}

// A field without `dado` gets its text from `gancho`. With no hook set, or when the hook answers
// none, nothing is printed there; an empty text it does return still goes to the job.
void ImprimeCampos(print::TRDprint& job, const std::vector<TCampo>& campos, const TLinha& linha,
                   const TGancho& gancho) {
    for (const TCampo& c : campos) {
        if (!c.dado) {
            const std::optional<std::string> texto = gancho ? gancho(c) : std::nullopt;
            if (texto) job.Imp(c.linha, c.coluna, *texto);
            continue;
        }
        // A format makes the column read as a number; without one it is printed as its text.
        std::string texto = c.formato ? Mascara(c.formato, linha.Numero(c.dado)) : linha.Texto(c.dado);
        // The cut comes before the alignment, and both use `largura`: with width 5, "ABCDEFGH"
        // becomes "ABCDE" and then has nothing left to pad.
        if (c.corta) texto = Corta(texto, c.largura);
        if (c.direita) texto = PreencheEsquerdaKit(texto, c.largura);
        job.Imp(c.linha, c.coluna, texto);
    }
}

namespace {

// Row 0 means the form has no such field, so it is left out and its column is not demanded of the
// query. The default width of 1 has only the starting position checked, not the length of the
// text.
void Junta(std::vector<TCampo>& campos, const char* nome, const char* dado, const TPos& pos, int largura = 1) {
    if (pos.linha) campos.push_back({nome, dado, pos.linha, pos.coluna, largura});
}

}  // namespace

// Describes the header as fields so that `VerificaCampos` can check it. The entries with a null
// `dado` take no column from the query, so only their place counts.
std::vector<TCampo> CamposCabecalho(const TMapaCabecalho& m) {
    std::vector<TCampo> c;
    Junta(c, "xx", nullptr, m.xx, 2);
    Junta(c, "numero", nullptr, m.numero, 6);
    Junta(c, "numeroCanhoto", nullptr, m.numeroCanhoto, 6);
    Junta(c, "natureza", "DESCRICAO_NATUREZA_OPERACAO", m.natureza);
    Junta(c, "codigoNatureza", "CODIGO_NATUREZA_OPERACAO", m.codigoNatureza);
    Junta(c, "cliente", "NOME_CLIENTE", m.cliente);
    Junta(c, "documento", "CGC_CLIENTE", m.documento, 18);
    // Shares the tax number's position because it has no place of its own: `DocumentoCliente`
    // needs the person type to choose the form of the number, so the entry makes that column
    // required too.
    Junta(c, "tipoPessoa", "TIPO_PESSOA", m.documento);
    Junta(c, "emissao", "DATA_EMISSAO", m.emissao, 10);
    Junta(c, "endereco", "ENDERECO_CLIENTE", m.endereco);
    Junta(c, "bairro", "BAIRRO_CLIENTE", m.bairro);
    Junta(c, "cep", "CEP_CLIENTE", m.cep);
    Junta(c, "saida", "DATA_SAIDA", m.saida, 10);
    Junta(c, "cidade", "CIDADE_CLIENTE", m.cidade);
    Junta(c, "fone", "FONE_CLIENTE", m.fone);
    Junta(c, "uf", "UF_CLIENTE", m.uf);
    Junta(c, "inscricao", "INSCRICAO_ESTADUAL_CLIENTE", m.inscricao);
    Junta(c, "hora", "HORA_SAIDA", m.hora, 8);
    return c;
}

// The map gives one row to several fields, so a row of 0 drops all of them together. A column left
// at 0 on a row in use is kept, and `VerificaCampos` then refuses it.
std::vector<TCampo> CamposTransporte(const TMapaTransporte& m) {
    std::vector<TCampo> c;
    Junta(c, "razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", {m.linha, m.razao});
    Junta(c, "tipoFrete", "TIPO_FRETE", {m.linha, m.tipoFrete});
    Junta(c, "placa", "PLACA_VEICULO", {m.linha, m.placa});
    Junta(c, "cgcTransportadora", "CGC_TRANSPORTADORA", {m.linha, m.cgc});
    Junta(c, "enderecoTransportadora", "ENDERECO_TRANSPORTADORA", {m.linhaEndereco, m.endereco});
    Junta(c, "cidadeTransportadora", "CIDADE_TRANSPORTADORA", {m.linhaEndereco, m.cidade});
    Junta(c, "ufTransportadora", "UF_TRANSPORTADORA", {m.linhaEndereco, m.uf});
    Junta(c, "inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", {m.linhaEndereco, m.inscricao});
    Junta(c, "volumes", "QUANTIDADE_VOLUMES", {m.linhaVolumes, m.quantidade});
    Junta(c, "especie", "ESPECIE_VOLUMES", {m.linhaVolumes, m.especie});
    Junta(c, "marca", "MARCA", {m.linhaVolumes, m.marca});
    Junta(c, "pesoBruto", "PESO_BRUTO", {m.linhaVolumes, m.bruto});
    Junta(c, "pesoLiquido", "PESO_LIQUIDO", {m.linhaVolumes, m.liquido});
    return c;
}

// Joins the header's, the carrier's and the form's own fields in that order, which is also the
// order in which a check meets them. Repeated names are not merged.
std::vector<TCampo> CamposNota(const TMapaCabecalho& cabecalho, const TMapaTransporte& transporte,
                               const std::vector<TCampo>& proprios) {
    std::vector<TCampo> c = CamposCabecalho(cabecalho);
    for (const std::vector<TCampo>& mais : {CamposTransporte(transporte), proprios}) c.insert(c.end(), mais.begin(), mais.end());
    return c;
}

// Note 0 serves only to open the item query, since just its column names are kept. Each call runs
// the statement again.
std::vector<std::string> ColunasItens() {
    return ColunasDe(NotaSaida_sql::Q_Item_Nota_Frig, {{"sequencial_nota_saida", db::Value(std::int64_t{0})}});
}

// `colunasNota` must hold upper-case names, as `Colunas` gives them. An exception from either
// check goes to the caller.
void CarregaLayout(const TLayoutNota& layout, const std::vector<std::string>& colunasNota) {
    VerificaCampos(layout.nome, layout.geometria, layout.campos, colunasNota);
    // Without item fields the item query is not opened at all.
    if (layout.camposItem.empty()) return;
    VerificaCampos(layout.nome, layout.geometria, layout.camposItem, ColunasItens());
}

}  // namespace layouts
