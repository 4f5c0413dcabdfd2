// The standalone forms carried over further forms under a number drawn when they print
// (Transportada.h); statements in Transportada.sql.
#include "layouts/nota_avulsa/Transportada.h"

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "layouts/nota_avulsa/Transportada.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"
#include "shell/Variant.h"

namespace layouts::avulsa {
namespace {

// Prints standalone invoices whose items may fill several forms, with a field map deciding where a
// field goes and whether the form has it. ImprimeTransportadas describes the run through callbacks
// that share one list of invoices by index. For an invoice, a TNotaTransportada carries job, map,
// row and number through header, items and closing, in that order, and a full form repeats the
// header. CamposTransportada lists the same map for the check made when the invoices are loaded.
// Recording is a callback of its own, apart from printing, and does its writes in one transaction.
const char* const kMoeda = "###,###,##0.00";

// One invoice on its forms.
struct TNotaTransportada {
    // Job, map and invoice row are borrowed and must outlive this object. `cliente` is held by
    // value, because its query result is local to the printing callback and may be empty.
    print::TRDprint& job;
    const TMapaTransportada& m;
    const TLinha& nota;
    TLinha cliente;
    std::int64_t numero;

    void Em(const TLugar& l, const std::string& texto) const {
        // Row 0 means the form has no such field. With the test here, header and closing can go
        // through the full list of fields without asking which ones the form has.
        if (!l.linha) return;
        if (l.fonte) job.ImpF(l.linha, l.coluna, texto, l.fonte);
        else job.Imp(l.linha, l.coluna, texto);
    }
    // Takes the column and font from the field and the row from the caller, for blocks whose
    // pieces run downwards.
    void Em(int linha, const TLugar& l, const std::string& texto) const { Em(TLugar{linha, l.coluna, l.fonte}, texto); }
    // A number cut to its last six digits prints in the job's font.
    void Numero(const TLugar& l) const {
        const std::string texto = NumeroTransportada(numero, m.numeroSeisDigitos);
        if (m.numeroSeisDigitos && std::to_string(numero).size() > 6) job.Imp(l.linha, l.coluna, texto);
        else Em(l, texto);
    }
};

// The frame's customer document: a company's for 'J', a person's for any other kind.
std::string DocumentoTransportada(const TLinha& nota) {
    return DocumentoCliente(nota.Texto("TIPO_PESSOA") == "J" ? "J" : "F", nota.Texto("CGC_CLIENTE"));
}

std::string InscricaoTransportada(const TLinha& nota) {
    // The registration goes through a query, with the person's type and state, instead of straight
    // from the invoice row; no result leaves the field blank. The header calls this, so the query
    // runs again on a further form.
    const std::vector<TLinha> l = Consulta(Transportada_sql::Q_InscricaoTransportada,
                                           {{"inscricao", db::Value(nota.Texto("INSCRICAO_ESTADUAL_CLIENTE"))},
                                            {"tipo_pessoa", db::Value(nota.Texto("TIPO_PESSOA"))},
                                            {"uf", db::Value(nota.Texto("UF_CLIENTE"))}});
    return l.empty() ? "" : l.front().Texto("INSCRICAO_ESTADUAL_CLIENTE");
}

// Keeps no state and moves no row counter, so the first form and those opened by the break in
// ItensTransportada get the same header from the same call.
void CabecalhoTransportada(const TNotaTransportada& n) {
    const TMapaTransportada& m = n.m;
    const TLinha& nota = n.nota;
    n.Em(m.xx, "XX");
    n.Numero(m.numero);
    const std::string codigo = nota.Texto("CODIGO_NATUREZA_OPERACAO");
    const std::string descricao = nota.Texto("DESCRICAO_NATUREZA_OPERACAO");
    // Joined first and cut afterwards, so the code and its dash use up part of the width. With a
    // code of four characters and a width of 40, 35 are left for the description.
    n.Em(m.natureza, Corta(m.codigoNaNatureza ? codigo + "-" + descricao : descricao, m.larguraNatureza));
    n.Em(m.codigoNatureza, codigo);
    n.Em(m.cliente, n.cliente.Texto("NOME_ENTIDADE"));
    n.Em(m.documento, DocumentoTransportada(nota));
    n.Em(m.emissao, nota.Texto("DATA_EMISSAO"));
    // With `enderecoPropriedade` the address and district come from the customer query, while
    // postcode, city, telephone and state still come from the invoice row.
    n.Em(m.endereco, m.enderecoPropriedade ? n.cliente.Texto("ENDERECO_PROPRIEDADE") : nota.Texto("ENDERECO_CLIENTE"));
    n.Em(m.bairro, m.enderecoPropriedade ? n.cliente.Texto("BAIRRO_PROPRIEDADE") : nota.Texto("BAIRRO_CLIENTE"));
    n.Em(m.cep, nota.Texto("CEP_CLIENTE"));
    n.Em(m.saida, nota.Texto("DATA_SAIDA"));
    // Em would skip a missing field, but its arguments are worked out first; testing the row here
    // spares forms without an hour the reading of the server's clock. The first five characters of
    // 14:35:20 leave 14:35.
    if (m.hora.linha) n.Em(m.hora, core::Copy(core::FormatDateTime("hh:nn:ss", DataHoraServidor()), 1, 5));
    n.Em(m.cidade, nota.Texto("CIDADE_CLIENTE"));
    n.Em(m.fone, nota.Texto("FONE_CLIENTE"));
    n.Em(m.uf, nota.Texto("UF_CLIENTE"));
    n.Em(m.inscricao, InscricaoTransportada(nota));
}

void ItemTransportada(const TNotaTransportada& n, int linha, const TLinha& i, const std::string& descricao) {
    const TMapaTransportada& m = n.m;
    auto em = [&](int coluna, const std::string& texto) {
        if (m.fonteItem) n.job.ImpF(linha, coluna, texto, m.fonteItem);
        else n.job.Imp(linha, coluna, texto);
    };
    // An item without a code leaves this column blank; the rest of its row is still printed.
    if (!i.Nulo("CODIGO_PRODUTO")) em(m.codigo, PreencheEsquerdaKit(CodigoProduto("#####", i.Texto("CODIGO_PRODUTO")), 5));
    em(m.situacao, i.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
    em(m.unidade, Corta(i.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
    em(m.quantidade, PreencheEsquerdaKit(Mascara("00#.###", i.Numero("QUANTIDADE")), 7));
    em(m.peso, PreencheEsquerdaKit(Mascara(m.mascaraPeso, i.Numero("PESO")), 6));
    em(m.unitario, PreencheEsquerdaKit(Mascara("###,##0.00", i.Numero("VALOR_UNITARIO")), 8));
    em(m.total, PreencheEsquerdaKit(Mascara(kMoeda, i.Numero("VALOR_TOTAL")), 10));
    em(m.icms, Mascara("#0", i.Numero("ICMS")));
    // The first 40 characters stay on the item's row. ItensTransportada prints the rest in the
    // same column on the rows below.
    em(m.descricao, core::Copy(descricao, 1, 40));
}

// The items from the form's first item row: a description over up to five lines of 40,
// each line counted; a full item area of an invoice longer than a form goes on.
void ItensTransportada(const TNotaTransportada& n) {
    const TMapaTransportada& m = n.m;
    const std::vector<TLinha> itens =
        Consulta(Transportada_sql::Q_ItensTransportada, {{"SEQ_NOTA", db::Value(n.nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
    std::vector<std::string> descricoes;
    int total = 0;  // every line the body takes: the page count's bound
    for (const TLinha& i : itens) {
        // Prepared once and kept by index: the count here and the printing loop below must measure
        // the same text, or the total would differ from the lines printed.
        descricoes.push_back(JuntaLinhas(RemoveAcentos(i.Texto("DESCRICAO"))));
        // One line plus up to four more. 95 characters give 94 / 40 = 2 extra lines, 80 give one
        // and 40 none. An empty text gives -1 / 40, which C++ truncates to 0, so it still takes
        // its line. Text past character 200 is not printed.
        total += 1 + std::min(4, (core::Length(descricoes.back()) - 1) / 40);
    }
    // No count of forms ahead: as many as the body takes.
    TRegraTransporte regra = m.transporte;
    regra.paginasPor = 1;
    TTransportador tr(regra, total, &n.job);
    // Decides whether a full form goes on. Where a form takes P lines, P items of one line each
    // stay on it; a single continuation line makes P + 1 and lets the full form open another.
    int corpo = static_cast<int>(itens.size());  // the items, and the continuation lines printed so far
    int linha = m.primeiraLinha;
    // The foot number belongs to the form being closed, so it goes before Novapagina, and the
    // header after it. The last form gets its foot number from FechoTransportada.
    auto quebra = [&](int, int) {
        n.Numero(m.numeroRodape);
        n.job.Novapagina();
        CabecalhoTransportada(n);
    };
    // A full form is closed before the next row is opened; the other way round, that row would be
    // taken on the form already full. After its start value, `linha` moves through these two calls
    // alone.
    auto avanca = [&] {
        tr.FechaSeCheia(linha, corpo > m.transporte.porPagina, quebra);
        tr.AbreLinha(linha);
    };
    for (std::size_t k = 0; k < itens.size(); ++k) {
        const std::string& descricao = descricoes[k];
        ItemTransportada(n, linha, itens[k], descricao);
        // Counted before `avanca`, so that a form closing right after this item carries its
        // amount.
        tr.Conta(1, itens[k].Numero("VALOR_TOTAL"));
        // Has to agree with the count above: 40 * c characters are already out, so 95 characters
        // pass for c = 1 and 2 and stop at 3.
        for (int c = 1; c <= 4 && core::Length(descricao) > 40 * c; ++c) {
            // Raised before `avanca`, because the test for going on must include the line about to
            // be printed.
            corpo++;
            // A line with no amount: it fills the form and leaves the carried sum as it is.
            tr.Conta(1, 0);
            avanca();
            TLugar l{linha, m.descricao, m.fonteItem};
            n.Em(l, core::Copy(descricao, 40 * c + 1, 40));
        }
        avanca();
    }
}

void FechoTransportada(const TNotaTransportada& n) {
    const TMapaTransportada& m = n.m;
    const TLinha& nota = n.nota;
    int linha = m.observacao.linha;
    for (const std::string& p : Pedacos(JuntaLinhas(nota.Texto("OBSERVACOES_CORPO")), 90, 4)) n.Em(linha++, m.observacao, p);
    const TMapaTotais& t = m.totais;
    // `c` is an index from 0 to 4 into the total columns, not a printing column.
    auto total = [&](int l, int c, const std::string& texto) { n.Em(TLugar{l, t.colunas[c], m.fonteTotais}, texto); };
    auto dinheiro = [&](const char* coluna) { return Mascara(kMoeda, nota.Numero(coluna)); };
    total(t.linha1, 0, dinheiro("BASE_ICMS"));
    total(t.linha1, 1, dinheiro("IMPOSTO_ICMS"));
    // The three boxes with a fixed 0,00, two on this row and one on the second, are the ones
    // without a source column in CamposTransportada; both places have to agree.
    total(t.linha1, 2, "0,00");
    total(t.linha1, 3, "0,00");
    total(t.linha1, 4, dinheiro("TOTAL_PRODUTOS"));
    total(t.linha2, 0, dinheiro("FRETE"));
    total(t.linha2, 1, "0,00");
    total(t.linha2, 2, dinheiro("DESPESAS_ACESSORIAS"));
    total(t.linha2, 3, dinheiro("VALOR_TOTAL_IPI"));
    total(t.linha2, 4, dinheiro("VALOR_TOTAL"));
    n.Em(m.razao, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    n.Em(m.tipoFrete, nota.Texto("TIPO_FRETE"));
    n.Em(m.placa, nota.Texto("PLACA_VEICULO"));
    n.Em(m.cgc, nota.Texto("CGC_TRANSPORTADORA"));
    n.Em(m.enderecoTransp, nota.Texto("ENDERECO_TRANSPORTADORA"));
    const std::string cidade = nota.Texto("CIDADE_TRANSPORTADORA");
    n.Em(m.cidadeTransp, m.larguraCidadeTransp ? Corta(cidade, m.larguraCidadeTransp) : cidade);
    n.Em(m.ufTransp, nota.Texto("UF_TRANSPORTADORA"));
    n.Em(m.inscricaoTransp, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    n.Em(m.volumes, nota.Texto("QUANTIDADE_VOLUMES"));
    n.Em(m.especie, nota.Texto("ESPECIE_VOLUMES"));
    n.Em(m.bruto, Mascara("###.000", nota.Numero("PESO_BRUTO")));
    n.Em(m.liquido, Mascara("###.000", nota.Numero("PESO_LIQUIDO")));
    if (!nota.Nulo("OBSERVACOES_ADICIONAIS")) {
        linha = m.adicionais.linha;
        for (const std::string& p : Pedacos(JuntaLinhas(nota.Texto("OBSERVACOES_ADICIONAIS")), 42, 4))
            n.Em(linha++, m.adicionais, p);
    }
    n.Numero(m.numeroRodape);
}

// A number drawn from the sequence never moves it back: another station may have drawn and
// recorded a later one meanwhile. A kept number sets the series at it, as the standalone
// forms do.
void GravaTransportada(db::Database& banco, const TLinha& nota, std::int64_t numero, bool sorteado) {
    const std::int64_t chave = nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    // Commit comes after the three writes, so an exception in one of them leaves before it and the
    // invoice, its titles and the series are not committed in part.
    db::Transaction t(banco);
    ExecutaNoBanco(banco, Transportada_sql::GravaNumeroTransportada,
                   {{"nota", db::Value(numero)}, {"sequencial_nota_saida", db::Value(chave)}});
    // The titles take the number as text, while the other two statements take it as an integer.
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(chave)}});
    // Keyed by company, where the two statements above are keyed by invoice.
    ExecutaNoBanco(banco, sorteado ? NotaSaida_sql::GravaSequencia : NotaAvulsa_sql::GravaSequenciaAvulsa,
                   {{"nota", db::Value(numero)}, {"empresa", db::Value(nota.Chave("CODIGO_EMPRESA"))}});
    t.Commit();
}

}  // namespace

std::string NumeroTransportada(std::int64_t numero, bool seisDigitos) {
    const std::string texto = std::to_string(numero);
    // Cut from the left, with zeros kept: 1234567 gives 234567 and 1000042 gives 000042. Six
    // digits or fewer take the usual form format even when the flag is set.
    if (seisDigitos && texto.size() > 6) return texto.substr(texto.size() - 6);
    return NumeroFormulario(numero);
}

std::vector<TMarcaTransporte> Asteriscos(const std::vector<TAsteriscos>& a) {
    std::vector<TMarcaTransporte> m;
    // The count must not be negative, since the cast to an unsigned size would turn it into a huge
    // length. Zero gives an empty run.
    for (const TAsteriscos& x : a) m.push_back({x.linha, x.coluna, std::string(static_cast<std::size_t>(x.n), '*')});
    return m;
}

std::vector<TCampo> CamposTransportada(const TMapaTransportada& m) {
    std::vector<TCampo> c;
    // Leaves out fields on row 0, as Em leaves them unprinted, so a form is not checked for places
    // it does not have.
    auto junta = [&](const char* nome, const char* dado, const TLugar& l) {
        if (l.linha) c.push_back({nome, dado, l.linha, l.coluna});
    };
    // A null source marks what no invoice column supplies: here a literal, further down the run's
    // number, the server's hour and the name from the customer query.
    junta("xx", nullptr, m.xx);
    junta("numero", nullptr, m.numero);
    junta("natureza", "DESCRICAO_NATUREZA_OPERACAO", m.natureza);
    junta("codigoNatureza", "CODIGO_NATUREZA_OPERACAO", m.codigoNatureza);
    junta("cliente", nullptr, m.cliente);
    junta("documento", "CGC_CLIENTE", m.documento);
    junta("emissao", "DATA_EMISSAO", m.emissao);
    // The property's address comes from the customer query, so there is no invoice column to check
    // in that case.
    junta("endereco", m.enderecoPropriedade ? nullptr : "ENDERECO_CLIENTE", m.endereco);
    junta("bairro", m.enderecoPropriedade ? nullptr : "BAIRRO_CLIENTE", m.bairro);
    junta("cep", "CEP_CLIENTE", m.cep);
    junta("saida", "DATA_SAIDA", m.saida);
    junta("hora", nullptr, m.hora);
    junta("cidade", "CIDADE_CLIENTE", m.cidade);
    junta("fone", "FONE_CLIENTE", m.fone);
    junta("uf", "UF_CLIENTE", m.uf);
    junta("inscricao", "INSCRICAO_ESTADUAL_CLIENTE", m.inscricao);
    junta("observacao", "OBSERVACOES_CORPO", m.observacao);
    const char* totais[2][5] = {{"BASE_ICMS", "IMPOSTO_ICMS", nullptr, nullptr, "TOTAL_PRODUTOS"},
                                {"FRETE", nullptr, "DESPESAS_ACESSORIAS", "VALOR_TOTAL_IPI", "VALOR_TOTAL"}};
    // Ten entries under one name, added without the test on the row: the map is expected to place
    // the totals on its form.
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < 5; ++k)
            c.push_back({"totais", totais[l][k], l == 0 ? m.totais.linha1 : m.totais.linha2, m.totais.colunas[k]});
    junta("razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", m.razao);
    junta("tipoFrete", "TIPO_FRETE", m.tipoFrete);
    junta("placa", "PLACA_VEICULO", m.placa);
    junta("cgcTransportadora", "CGC_TRANSPORTADORA", m.cgc);
    junta("enderecoTransportadora", "ENDERECO_TRANSPORTADORA", m.enderecoTransp);
    junta("cidadeTransportadora", "CIDADE_TRANSPORTADORA", m.cidadeTransp);
    junta("ufTransportadora", "UF_TRANSPORTADORA", m.ufTransp);
    junta("inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", m.inscricaoTransp);
    junta("volumes", "QUANTIDADE_VOLUMES", m.volumes);
    junta("especie", "ESPECIE_VOLUMES", m.especie);
    junta("pesoBruto", "PESO_BRUTO", m.bruto);
    junta("pesoLiquido", "PESO_LIQUIDO", m.liquido);
    junta("adicionais", "OBSERVACOES_ADICIONAIS", m.adicionais);
    junta("numeroRodape", nullptr, m.numeroRodape);
    return c;
}

void ImprimeTransportadas(ui::Component* owner, print::TRDprint* job, const TMapaTransportada& m) {
    const TJanelaAvulsa janela = LeJanela(owner, job, true);
    // Null (or no settings row) is not 0: the invoices keep their numbers.
    const Variant controla = LeConfiguracao("controla_formulario");
    // Zero alone turns drawing on. Null and empty are ruled out before AsFloat, so that a missing
    // setting is not taken for a number: 0 gives true, while 1, null or empty give false.
    const bool sequencia = !controla.IsNull() && !controla.IsEmpty() && controla.AsFloat() == 0;
    // Filled by `documentos` and read by index in the other callbacks, so that one has to run
    // first. The lambdas hold this and the other locals by reference, which works because
    // ExecutaRodada is called before the function returns.
    std::vector<TLinha> notas;
    TRodadaImpressao r;
    r.jobs = TJobs::Unico;
    r.setup = TSetup::Nenhum;
    r.dialogoImpressao = [&] { return janela.dialogo->Execute(); };
    r.geometria = [&](print::TRDprint& j) {
        j.SetTamanhoQteLinhas(m.geometria.linhas);
        j.SetTamanhoQteColunas(m.geometria.colunas);
        j.SetFonteTamanhoPadrao(m.geometria.fonte);
    };
    r.numeracao.origem = sequencia ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Proprio;
    // Goes with the six-digit box, where 1000000 would come out as 000000.
    r.numeracao.pulaZeros = m.numeroSeisDigitos;
    r.documentos = [&] {
        notas = NotasAvulsas(true);
        // The column names are taken from the first invoice, so an empty list has nothing to check
        // against.
        if (!notas.empty()) VerificaCampos(m.nome, m.geometria, CamposTransportada(m), notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    r.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        // One answer fills both flags: an invoice that is to be recorded is also one that may take
        // a new number, and one that is not keeps its own.
        const bool grava = SeraGravada(n);
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), grava, grava};
    };
    r.imprime = [&](int i, std::int64_t numero) {
        const TLinha& nota = notas[static_cast<std::size_t>(i)];
        const std::vector<TLinha> cliente = Consulta(
            Transportada_sql::Q_ClienteTransportada, {{"sequencial_nota_saida", db::Value(nota.Chave("SEQUENCIAL_NOTA_SAIDA"))}});
        // A customer query without a row gives an empty TLinha, and the invoice is printed all the
        // same.
        const TNotaTransportada n{*janela.job, m, nota, cliente.empty() ? TLinha() : cliente.front(), numero};
        CabecalhoTransportada(n);
        ItensTransportada(n);
        FechoTransportada(n);
    };
    r.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        // The flag that set the number's origin also chooses the series statement in
        // GravaTransportada.
        GravaTransportada(banco, notas[static_cast<std::size_t>(i)], numero, sequencia);
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, r, fim);
}

}  // namespace layouts::avulsa
