// The outgoing invoice of dunesca, varenha and pelunda on one continuous form of 100 lines
// by 165 columns at 8 lpi and 20 cpi: the first four instalments, a body of at most 20
// lines on the one page (no carry-over), the tax-group remarks, the totals, the carrier
// (pelunda: the load's driver) and the additional data (order, SUFRAMA registration, ICMS
// summary, guideline prices, classifications). The run is the kit's: a job per note after
// the set-up, the number drawn under the sequence's lock or typed, the recording once the
// job printed; each firm is its field map.
#include "layouts/nota_saida/Dunesca.h"

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/nota_saida/Comum.h"
#include "layouts/nota_saida/Dunesca.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace layouts::dunesca {
namespace {

// Used twice, by the check in NotaDunesca and as the layout's limiteCorpo, so both keep the same
// limit. With dunesca's body starting on row 35, twenty lines end on row 54, clear of the totals
// on row 61.
const int kLimiteCorpo = 20;

// The 20 is also the descricao column of the three maps and the textoCorpo column in CamposCorpo;
// these move together or remarks no longer line up with the descriptions.
void ImprimeObservacaoDunesca(TPagina& p, const std::string& texto) { ImprimeObservacaoKit(p, texto, 20, 133); }
void ImprimeTextoCorpoDunesca(TPagina& p, const std::string& texto) { ImprimeTextoCorpoKit(p, texto, 20); }

// The body's columns; a text row and a body remark take the description's and the total's.
struct TCorpoDunesca {
    // Corpo steps down before it prints, so dunesca's 34 puts the first item on row 35.
    int primeiraLinha;  // the row above the first body row
    int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota;
};

// The instalments: the first four side by side, the number on the first row, the due date
// and the value below it.
struct TMapaTitulos {
    int linha, linhaVencimento, linhaValor;
    // Four entries, matching the stop at four in Titulos; the two change together.
    int colunas[4];
};

// The load's driver in place of the carrier (pelunda): name and document, the freight
// payer and the plate, the volumes' row.
struct TMapaMotorista {
    int linha, nome, documento, tipoFrete, placa;
    int linhaVolumes, quantidade, especie, bruto, liquido;
};

// One constant per firm. The flags and the empty list decide which maps are read, so a map whose
// block is switched off may hold defaults or values inherited from dunesca without any effect on
// the print.
struct TFormaDunesca {
    const char* nome;
    TMapaCabecalho cabecalho;
    TMapaTitulos titulos;
    TCorpoDunesca corpo;
    TMapaTotais totais;
    // Read by both NotaDunesca and Campos, so the fields declared for the form follow the block
    // that is printed.
    bool transportadora;  // the carrier's block, else the driver's
    TMapaTransporte transporte;
    TMapaMotorista motorista;
    TPos pedido, suframa;
    bool resumo;  // the ICMS summary (only when the company's base percentage is 0)
    TMapaResumo mapaResumo;
    TMapaPauta pauta;
    std::vector<int> linhasClassificacoes;  // none: no list
};

// Pauta(78, 84) puts the label on row 78, the column headings on 79 and the first entry on 80,
// while a new column pair goes back to 79. The bound of 84 keeps the list off the classifications,
// which start on 85.
TMapaPauta Pauta(int cabecalho, int ultima) {
    // The list's first entry under its heading at columns 12 and 21, the next ones below it
    // and then in the next column pairs, 24 columns on, above the bound.
    return {.linhaRotulo = cabecalho,
            .colunaRotulo = 12,
            .linhaCabecalho = cabecalho + 1,
            .primeiraLinha = cabecalho + 2,
            .ultimaLinha = ultima,
            .codigo = {12, 36, 60},
            .preco = {21, 45, 69},
            .linhaVolta = cabecalho + 1,
            .cabecalhoEmTodas = false};
}

// Also the starting point of the other two forms: a value changed here moves varenha and pelunda
// too wherever they don't set their own, such as varenha's body columns or pelunda's guideline
// prices.
TFormaDunesca FormaDunesca() {
    return {.nome = "ImprimeNotaSaidaDunesca",
            .cabecalho = {.xx = {6, 108}, .numero = {4, 106}, .natureza = {14, 12}, .codigoNatureza = {14, 58},
                          .cliente = {18, 12}, .documento = {18, 110}, .emissao = {18, 149}, .endereco = {21, 12},
                          .bairro = {21, 86}, .cep = {21, 120}, .saida = {20, 149}, .cidade = {23, 12},
                          .fone = {23, 66}, .uf = {23, 97}, .inscricao = {23, 104}, .naturezaComp17 = false},
            .titulos = {.linha = 26, .linhaVencimento = 28, .linhaValor = 29, .colunas = {59, 85, 113, 139}},
            .corpo = {.primeiraLinha = 34, .codigo = 11, .descricao = 20, .quantidade = 79, .situacao = 91,
                      .unidade = 99, .peso = 109, .unitario = 124, .total = 145, .aliquota = 157},
            .totais = {.linha1 = 61, .linha2 = 64, .colunas = {23, 52, 83, 111, 141}, .substituicao = false},
            .transportadora = true,
            .transporte = {.linha = 68, .razao = 12, .tipoFrete = 99, .placa = 104, .cgc = 133, .linhaEndereco = 71,
                           .endereco = 12, .cidade = 87, .uf = 127, .inscricao = 133, .linhaVolumes = 73,
                           .quantidade = 15, .especie = 28, .marca = 59, .bruto = 120, .liquido = 141},
            .motorista = {},
            .pedido = {75, 23},
            .suframa = {79, 12},
            .resumo = true,
            .mapaResumo = {.linha = 79, .colunas = {98, 104, 117, 135, 152}, .larguraObservacao = 22},
            .pauta = Pauta(78, 84),
            .linhasClassificacoes = {85, 86}};
}

// Starts from dunesca's map and mostly moves rows up by three: the body from 34 to 31, the totals
// from 61 and 64 to 58 and 61.
TFormaDunesca FormaVarenha() {
    TFormaDunesca f = FormaDunesca();
    f.nome = "ImprimeNotaSaidaVarenha";
    // The whole header is replaced, not merged: a position not named here, such as xx, falls back
    // to its default instead of keeping dunesca's.
    f.cabecalho = {.numero = {1, 127}, .natureza = {11, 12}, .codigoNatureza = {11, 58}, .cliente = {15, 12},
                   .documento = {15, 110}, .emissao = {15, 149}, .endereco = {18, 12}, .bairro = {18, 86},
                   .cep = {18, 120}, .saida = {18, 149}, .cidade = {20, 12}, .fone = {20, 66}, .uf = {20, 97},
                   .inscricao = {20, 104}, .naturezaComp17 = false};
    f.titulos = {.linha = 23, .linhaVencimento = 24, .linhaValor = 26, .colunas = {59, 85, 113, 139}};
    // Only the row changes; the body's columns stay dunesca's.
    f.corpo.primeiraLinha = 31;
    f.totais.linha1 = 58;
    f.totais.linha2 = 61;
    f.transporte.linha = 65;
    f.transporte.tipoFrete = 102;
    f.transporte.placa = 107;
    f.transporte.linhaEndereco = 67;
    f.transporte.linhaVolumes = 70;
    f.pedido = {71, 43};
    f.suframa = {76, 12};
    f.mapaResumo.linha = 76;
    f.pauta = Pauta(75, 81);
    f.linhasClassificacoes = {82, 83};
    return f;
}

// Replaces the body, the totals and the header outright, and swaps the carrier for the driver. The
// guideline prices keep dunesca's rows, starting at 78, just below the registration on 77.
TFormaDunesca FormaPelunda() {
    TFormaDunesca f = FormaDunesca();
    f.nome = "ImprimeNotaSaidaPelunda";
    f.cabecalho = {.numero = {7, 106}, .natureza = {13, 12}, .codigoNatureza = {13, 58}, .cliente = {17, 12},
                   .documento = {17, 110}, .emissao = {17, 149}, .endereco = {19, 12}, .bairro = {19, 86},
                   .cep = {19, 120}, .saida = {19, 149}, .cidade = {22, 12}, .fone = {22, 66}, .uf = {22, 97},
                   .inscricao = {22, 104}, .naturezaComp17 = false};
    f.titulos = {.linha = 25, .linhaVencimento = 27, .linhaValor = 28, .colunas = {59, 85, 113, 139}};
    f.corpo = {.primeiraLinha = 33, .codigo = 10, .descricao = 20, .quantidade = 79, .situacao = 91, .unidade = 98,
               .peso = 109, .unitario = 115, .total = 143, .aliquota = 156};
    f.totais = {.linha1 = 60, .linha2 = 63, .colunas = {23, 52, 83, 111, 141}, .substituicao = true};
    // From here on the transporte map copied from dunesca is read neither by the print nor by
    // Campos.
    f.transportadora = false;
    f.motorista = {.linha = 67, .nome = 12, .documento = 133, .tipoFrete = 99, .placa = 104, .linhaVolumes = 72,
                   .quantidade = 15, .especie = 45, .bruto = 125, .liquido = 145};
    f.pedido = {76, 10};
    // One row below the order's line: on its row the registration would print over it.
    f.suframa = {77, 12};
    f.resumo = false;
    // An empty list makes NotaDunesca skip the classifications.
    f.linhasClassificacoes = {};
    return f;
}

// The three maps are built once and live as long as the program, which Layout relies on when it
// keeps a pointer to one. Each derived form calls FormaDunesca() itself and so doesn't depend on
// kDunesca being ready.
const TFormaDunesca kDunesca = FormaDunesca();
const TFormaDunesca kVarenha = FormaVarenha();
const TFormaDunesca kPelunda = FormaPelunda();

// Any value other than Varenha and Pelunda gets dunesca's map, so a firm added to the enum needs
// its own case here.
const TFormaDunesca& FormaDe(Firma f) { return f == Firma::Varenha ? kVarenha : f == Firma::Pelunda ? kPelunda : kDunesca; }

// Each field is right-aligned in 20 columns: the first, from column 59, ends at 78, and the
// fourth, from 139, ends at 158, inside the 165 of the page.
void Titulos(TNotaImpressa& n, const TMapaTitulos& m) {
    print::TRDprint& j = n.pagina.job;
    int i = 0;
    for (const TLinha& t : Parcelas(ChaveDaNota(n.nota), n.numero)) {
        // Stops before a fifth instalment, which would read past the end of colunas; instalments
        // after the fourth don't appear on the form.
        if (i == 4) break;
        const int c = m.colunas[i++];
        j.Imp(m.linha, c, AlinhaDireita(t.Texto("NUMERO_TITULO"), 20));
        j.Imp(m.linhaVencimento, c, AlinhaDireita(t.Texto("DATA_VENCIMENTO"), 20));
        j.Imp(m.linhaValor, c, AlinhaDireita(Dinheiro(t, "VALOR"), 20));
    }
}

void Corpo(TNotaImpressa& n, const TCorpoDunesca& m, const std::vector<TLinha>& itens) {
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    p.linha = m.primeiraLinha;
    // Restarted for each note, since the limit is checked against this note's lines alone.
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        if (!item.Nulo("CODIGO_PRODUTO")) {
            j.Imp(l, m.codigo, PreencheEsquerdaKit(CodigoProduto("#######", item.Texto("CODIGO_PRODUTO")), 7));
            j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO"), 45));
            // A zero quantity leaves the column blank rather than printing zeros.
            if (item.Numero("QUANTIDADE") != 0)
                j.Imp(l, m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
            j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
            j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
            j.Imp(l, m.peso, PreencheEsquerdaKit(Mascara("#####.00", item.Numero("PESO_LIQUIDO")), 7));
            j.Imp(l, m.unitario, PreencheEsquerdaKit(Dinheiro(item, "VALOR_UNITARIO"), 10));
            j.Imp(l, m.total, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
            // A SUFRAMA note carries no ICMS rate on its items.
            if (!n.suframa) j.Imp(l, m.aliquota, Mascara("#0.0", item.Numero("ALIQUOTA_ICMS")));
        } else if (item.Nulo("OBSERVACAO_CORPO")) {
            // A description of just "." prints nothing but still uses up a body row, which makes
            // it a way to leave a blank line.
            if (item.Texto("DESCRICAO") != ".") j.Imp(l, m.descricao, Corta(item.Texto("DESCRICAO"), 40));
            if (item.Numero("TOTAL_ITEM") > 0) j.Imp(l, 145, PreencheEsquerdaKit(Dinheiro(item, "TOTAL_ITEM"), 10));
        } else {
            ImprimeTextoCorpoDunesca(p, item.Texto("OBSERVACAO_CORPO"));
            // The discount goes on p.linha, read again after the text, and not on the row saved in
            // l, so it follows wherever printing the remark left the page.
            if (item.Numero("DESCONTO_SUFRAMA") != 0)
                j.Imp(p.linha, 145, PreencheEsquerdaKit(Dinheiro(item, "DESCONTO_SUFRAMA"), 10));
        }
    }
}

// The driver's document in its entity's mask.
std::string DocumentoMotorista(const TLinha& m) {
    // Only "J" selects that mask; any other entity type, an empty one included, is treated as "F".
    return DocumentoCliente(m.Texto("TIPO_ENTIDADE") == "J" ? "J" : "F", m.Texto("CPF_CNPJ"));
}

// The name and document come from a query by the note's load, the rest from the note itself. A
// load without a driver leaves those two blank and still prints freight, plate and volumes.
void Motorista(print::TRDprint& j, const TMapaMotorista& m, const TLinha& nota) {
    const std::vector<TLinha> motorista =
        Consulta(Dunesca_sql::Motorista, {{"SEQUENCIAL_ROMANEIO", db::Value(nota.Chave("SEQUENCIAL_ROMANEIO"))}});
    if (!motorista.empty()) {
        j.Imp(m.linha, m.nome, motorista.front().Texto("NOME_MOTORISTA"));
        j.Imp(m.linha, m.documento, DocumentoMotorista(motorista.front()));
    }
    j.Imp(m.linha, m.tipoFrete, nota.Texto("TIPO_FRETE"));
    j.ImpF(m.linha, m.placa, nota.Texto("PLACA_VEICULO"), print::comp12);
    if (nota.Numero("QUANTIDADE_VOLUMES") != 0) j.Imp(m.linhaVolumes, m.quantidade, nota.Texto("QUANTIDADE_VOLUMES"));
    j.Imp(m.linhaVolumes, m.especie, nota.Texto("ESPECIE_VOLUMES"));
    j.Imp(m.linhaVolumes, m.bruto, Mascara("###.00", nota.Numero("PESO_BRUTO")));
    j.Imp(m.linhaVolumes, m.liquido, Mascara("###.00", nota.Numero("PESO_LIQUIDO")));
}

// `texto` right-aligned to end at the last of `n` columns from `coluna`, its leading blanks
// not printed.
void ImpDireita(print::TRDprint& j, int linha, int coluna, int n, const std::string& texto) {
    // Trimmed before measuring, so that blanks from a mask don't count as width. A five-character
    // code in 7 columns from 98 starts at 98 + 7 - 5 = 100 and ends at 104.
    const std::string t = core::Trim(texto);
    j.Imp(linha, coluna + n - core::Length(t), t);
}

// The ICMS summary under its heading (none without rows). Each field ends where the next one
// begins (the code's seventh column is the base's first), so the justifying blanks are not
// printed: they would wipe the last digit before them.
void ResumoDunesca(print::TRDprint& j, std::int64_t nota, const TMapaResumo& m) {
    int l = m.linha;
    const int* c = m.colunas;
    for (const TLinha& r : Resumo(nota)) {
        // Printed with the first row only, one row above it: for dunesca on row 78, with the data
        // from 79. It starts at column 97, to the right of the guideline prices that share these
        // rows.
        if (l == m.linha) j.Imp(m.linha - 1, 97, "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        ImpDireita(j, l, c[0], 7, r.Texto("CODIGO_NATUREZA_OPERACAO"));
        ImpDireita(j, l, c[1], 12, Mascara("#,###,##0.00", r.Numero("BASE_CALCULO")));
        j.Imp(l, c[2], core::Trim(r.Texto("OBSERVACAO")));
        ImpDireita(j, l, c[3], 12, Mascara("#,###,##0.00", r.Numero("IMPOSTO_DEBITADO")));
        j.Imp(l, c[4], Mascara("##0.00", r.Numero("ALIQUOTA")));
        ++l;
    }
}

// The order matters in the upper half: the items set the row where the remarks begin, and the
// remarks must be down before the body is checked. The blocks below have fixed positions taken
// from the map.
void NotaDunesca(TNotaImpressa& n, const TFormaDunesca& f) {
    TPagina& p = n.pagina;
    print::TRDprint& j = p.job;
    const TLinha& nota = n.nota;
    const std::int64_t chave = ChaveDaNota(nota);
    ImprimeCabecalho(j, f.cabecalho, nota, n.numero);
    Titulos(n, f.titulos);
    // Read once and shared by the body, the freight in the totals and the guideline prices, so all
    // three work on the same items.
    const std::vector<TLinha> itens = Itens(chave);
    Corpo(n, f.corpo, itens);
    // Corpo ends on the last row it printed; this moves off it before the remarks.
    p.linha++;
    for (const std::string& o : Observacoes(chave, n.janela.marchant)) ImprimeObservacaoDunesca(p, o);
    // Comes after the remarks as well as the items, because both take up the body's lines.
    VerificaCorpo(p, kLimiteCorpo);
    const TLinha parametros = Parametros();
    ImprimeTotais(j, f.totais, nota, FreteTotais(n, parametros, itens));
    if (f.transportadora) ImprimeTransporte(j, f.transporte, nota);
    else Motorista(j, f.motorista, nota);
    j.Imp(f.pedido.linha, f.pedido.coluna, "Pedido No. - " + nota.Texto("NUMERO_PEDIDO"));
    if (n.suframa) {
        // For a SUFRAMA note the registration takes the place of the summary and the guideline
        // prices, which share its area of the page. Other notes get those two only if the
        // customer's state is filled in.
        if (!nota.Nulo("SUFRAMA")) j.Imp(f.suframa.linha, f.suframa.coluna, "CADASTRO SUFRAMA Nº " + nota.Texto("SUFRAMA"));
    } else if (!nota.Texto("UF_CLIENTE").empty()) {
        if (f.resumo && parametros.Numero("PERCENTUAL_BASE") == 0) ResumoDunesca(j, chave, f.mapaResumo);
        ImprimePauta(p, chave, itens, f.pauta);
    }
    // Outside the SUFRAMA choice, so both kinds of note get the classifications if the form has
    // rows for them.
    if (!f.linhasClassificacoes.empty()) ImprimeClassificacoes(p, chave, f.linhasClassificacoes, {97, 113, 129, 145});
}

// Shared by the three firms, so their maps must stay within it; the lowest row they set is
// dunesca's 86.
const TGeometria kGeometriaDunesca{.linhas = 100,
                                   .colunas = 165,
                                   .lpp = print::TTamanhoQteLPP::Oito,
                                   .fonte = print::TFonteTamanhoPadrao::S20cpp,
                                   .gerenciador = true};

// Lists the item columns Corpo reads, placed on the first body row. The widths repeat those Corpo
// cuts or pads to, such as 45 for the description and 10 for the amounts, so a change there
// belongs here too.
std::vector<TCampo> CamposCorpo(const TCorpoDunesca& m) {
    const int l = m.primeiraLinha + 1;
    return {{.nome = "codigo", .dado = "CODIGO_PRODUTO", .linha = l, .coluna = m.codigo, .largura = 7},
            {.nome = "descricao", .dado = "DESCRICAO", .linha = l, .coluna = m.descricao, .largura = 45},
            {.nome = "quantidade", .dado = "QUANTIDADE", .linha = l, .coluna = m.quantidade, .largura = 7},
            {.nome = "situacao", .dado = "CODIGO_SITUACAO_TRIBUTARIA", .linha = l, .coluna = m.situacao, .largura = 3},
            {.nome = "unidade", .dado = "CODIGO_UNIDADE_MEDIDA", .linha = l, .coluna = m.unidade, .largura = 3},
            {.nome = "peso", .dado = "PESO_LIQUIDO", .linha = l, .coluna = m.peso, .largura = 7},
            {.nome = "unitario", .dado = "VALOR_UNITARIO", .linha = l, .coluna = m.unitario, .largura = 10},
            {.nome = "total", .dado = "TOTAL_ITEM", .linha = l, .coluna = m.total, .largura = 10},
            {.nome = "aliquota", .dado = "ALIQUOTA_ICMS", .linha = l, .coluna = m.aliquota, .largura = 4},
            {.nome = "textoCorpo", .dado = "OBSERVACAO_CORPO", .linha = l, .coluna = 20},
            {.nome = "descontoSuframa", .dado = "DESCONTO_SUFRAMA", .linha = l, .coluna = 145, .largura = 10}};
}

// Takes the same branch as NotaDunesca: carrier forms use the kit's list for header and carrier,
// while the driver's form adds its fields to the header's by hand.
std::vector<TCampo> Campos(const TFormaDunesca& f) {
    const std::vector<TCampo> proprios{{"pedido", "NUMERO_PEDIDO", f.pedido.linha, f.pedido.coluna},
                                       {"suframa", "SUFRAMA", f.suframa.linha, f.suframa.coluna, 30}};
    if (f.transportadora) return CamposNota(f.cabecalho, f.transporte, proprios);
    std::vector<TCampo> c = CamposCabecalho(f.cabecalho);
    const TMapaMotorista& m = f.motorista;
    c.insert(c.end(), proprios.begin(), proprios.end());
    // SEQUENCIAL_ROMANEIO is not printed itself: it is the key Motorista looks the driver up by,
    // and so stands at the name's position.
    c.insert(c.end(), {{"tipoFrete", "TIPO_FRETE", m.linha, m.tipoFrete},
                       {"placa", "PLACA_VEICULO", m.linha, m.placa},
                       {"romaneio", "SEQUENCIAL_ROMANEIO", m.linha, m.nome},
                       {"volumes", "QUANTIDADE_VOLUMES", m.linhaVolumes, m.quantidade},
                       {"especie", "ESPECIE_VOLUMES", m.linhaVolumes, m.especie},
                       {"pesoBruto", "PESO_BRUTO", m.linhaVolumes, m.bruto},
                       {"pesoLiquido", "PESO_LIQUIDO", m.linhaVolumes, m.liquido}});
    return c;
}

}  // namespace

// Bundles a firm's map into what the kit's run needs: the note's fields, the item's fields, the
// geometry, the body limit and the function that draws one note.
TLayoutNota Layout(Firma firma) {
    // The lambda copies this pointer and is called after Layout has returned, so it must point to
    // one of the lasting constants; the address of a local copy would dangle.
    const TFormaDunesca* f = &FormaDe(firma);
    return {.nome = f->nome,
            .campos = Campos(*f),
            .camposItem = CamposCorpo(f->corpo),
            .geometria = kGeometriaDunesca,
            .limiteCorpo = kLimiteCorpo,
            .imprime = [f](TNotaImpressa& n) { NotaDunesca(n, *f); }};
}

}  // namespace layouts::dunesca

// The three entry points differ only in the firm they pass; the list's window goes on to the kit
// by reference.
void ImprimeNotaSaidaDunesca(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::dunesca::Layout(layouts::dunesca::Firma::Dunesca));
}

void ImprimeNotaSaidaVarenha(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::dunesca::Layout(layouts::dunesca::Firma::Varenha));
}

void ImprimeNotaSaidaPelunda(TF_Nota_Faturada*& F_Nota_Faturada) {
    layouts::ImprimeNotas(F_Nota_Faturada, layouts::dunesca::Layout(layouts::dunesca::Firma::Pelunda));
}
