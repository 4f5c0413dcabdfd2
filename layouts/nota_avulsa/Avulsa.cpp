// The run of a standalone-invoice layout (Avulsa.h); statements in NotaAvulsa.sql.
#include "layouts/nota_avulsa/Avulsa.h"

#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::avulsa {

// Runs the standalone invoices of the current selection. ImprimeAvulsas hands ExecutaRodada a set
// of callbacks that read the notes, check the form's maps, print each note through the layout and
// record it with GravaAvulsa. The other functions are the queries, the text rules and the print
// blocks that layouts share. The window comes from LeJanela, whose dialog pointer is filled only
// with `confirma`, so a layout that confirms needs a window read that way. Roteia must be called
// before the run, since it may send the whole selection to another layout.
TJanelaAvulsa LeJanela(ui::Component* owner, print::TRDprint* job, bool confirma) {
    if (!job) throw core::Exception("A impressão da nota avulsa não recebeu o componente de impressão.");
    TJanelaAvulsa j;
    j.job = job;
    if (!confirma) return j;
    if (!owner) throw core::Exception("A impressão da nota avulsa não recebeu a janela das notas avulsas.");
    j.dialogo = dynamic_cast<ui::PrintDialog*>(owner->FindComponent("PrintDialog1"));
    if (!j.dialogo) throw core::Exception("A janela " + owner->Name() + " não tem o diálogo de impressão PrintDialog1.");
    return j;
}

// A selection without rows answers 0.
std::int64_t EmpresaDaSelecao() {
    std::vector<TLinha> l = Consulta(NotaAvulsa_sql::EmpresaDaSelecao, {});
    return l.empty() ? 0 : l.front().Chave("CODIGO_EMPRESA");
}

// Returning normally means that no route matched and the caller's own layout goes on. After a
// matching branch has printed, Abort keeps the caller from printing the same notes again.
void Roteia(ui::Component* owner, print::TRDprint* job, const std::vector<std::pair<std::int64_t, TRamo>>& rotas) {
    const std::int64_t empresa = EmpresaDaSelecao();
    for (const auto& [e, ramo] : rotas)
        if (e == empresa) {
            ramo(owner, job);
            core::Abort();
        }
}

std::vector<TLinha> NotasAvulsas(bool semEmpresa) {
    return Consulta(NotaAvulsa_sql::Q_Nota_Avulsa, {{"sem_empresa", db::Value(std::int64_t(semEmpresa ? 1 : 0))}});
}

std::vector<TLinha> Itens(std::int64_t nota) {
    return Consulta(NotaAvulsa_sql::Q_Itens, {{"SEQ_NOTA", db::Value(nota)}});
}

std::vector<TLinha> ItensUnidadeDaLinha(std::int64_t nota) {
    return Consulta(NotaAvulsa_sql::Q_ItensUnidadeDaLinha, {{"SEQ_NOTA", db::Value(nota)}});
}

std::vector<TLinha> ItensDoTipo(std::int64_t nota, const std::string& tipo) {
    return Consulta(NotaAvulsa_sql::Q_ItensDoTipo, {{"SEQ_NOTA", db::Value(nota)}, {"tipo", db::Value(tipo)}});
}

// Two different values identify the invoice here: its key goes under `sequencial_nota_saida`,
// while the bind called `nota` takes the form's number, as text.
std::vector<TLinha> Titulos(std::int64_t nota, std::int64_t numero) {
    return Consulta(NotaAvulsa_sql::Q_Titulos,
                    {{"nota", db::Value(std::to_string(numero))}, {"sequencial_nota_saida", db::Value(nota)}});
}

// A null remark stays in the list as ""; ImprimeCorpo gives it no row.
std::vector<std::string> ObservacoesIcms(std::int64_t nota) {
    std::vector<std::string> o;
    for (const TLinha& l : Consulta(NotaAvulsa_sql::Q_ObservacoesIcms, {{"sequencial_nota", db::Value(nota)}}))
        o.push_back(l.Texto("OBSERVACAO"));
    return o;
}

std::vector<std::string> Classificacoes(std::int64_t nota) {
    std::vector<std::string> c;
    for (const TLinha& l : Consulta(NotaAvulsa_sql::Q_Classificacoes, {{"SEQ_NOTA", db::Value(nota)}}))
        c.push_back(l.Texto("CODIGO_CLASSIFICACAO") + "-" + l.Texto("CLASSIFICACAO_FISCAL"));
    return c;
}

// The two queries are independent: when either returns no row, its fields stay as TIss starts
// them.
TIss Iss(std::int64_t nota) {
    std::vector<TLinha> s = Consulta(NotaAvulsa_sql::Q_Servicos, {{"Sequencial", db::Value(nota)}});
    std::vector<TLinha> v = Consulta(NotaAvulsa_sql::Q_ValorIss, {{"SEQUENCIAL_NOTA_SAIDA", db::Value(nota)}});
    TIss i;
    if (!s.empty()) {
        i.totalServicos = s[0].Numero("VALOR_TOTAL_SERVICO");
        i.aliquota = s[0].Numero("ALIQUOTA_ISS");
    }
    if (!v.empty()) i.valor = v[0].Numero("VALOR_ISS");
    return i;
}

// Only "I" keeps a note from being recorded; a null SITUACAO reads as "" and so counts as one to
// record.
bool SeraGravada(const TLinha& nota) { return nota.Texto("SITUACAO") != "I"; }

// The three statements are committed together, so the note, its titles and the company's sequence
// can't disagree about the number. The number is bound as text for the titles but as an integer
// for the sequence; `g.nota` is the invoice's key, not its number.
void GravaAvulsa(db::Database& banco, const TGravacaoAvulsa& g) {
    db::Transaction t(banco);
    ExecutaNoBanco(banco, NotaAvulsa_sql::GravaNotaAvulsa, {{"sequencial_nota_saida", db::Value(g.nota)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::RenumeraTitulos,
                   {{"nota", db::Value(std::to_string(g.numero))}, {"sequencial_nota_saida", db::Value(g.nota)}});
    ExecutaNoBanco(banco, NotaAvulsa_sql::GravaSequenciaAvulsa,
                   {{"nota", db::Value(g.numero)}, {"empresa", db::Value(g.empresa)}});
    t.Commit();
}

// The callbacks share `notas`: `documentos` fills it, and the others index into it, so it has to
// run first. They capture locals by reference and are valid only until ExecutaRodada returns.
void ImprimeAvulsas(const TJanelaAvulsa& janela, const TLayoutAvulsa& layout) {
    std::vector<TLinha> notas;
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::Unico;
    // A confirming form runs only after the owner's print dialog says so.
    if (layout.confirma) rodada.dialogoImpressao = [&] { return janela.dialogo->Execute(); };
    // A cancelled set-up ends the run before any invoice is read.
    rodada.setup = layout.setup ? TSetup::Abertura : TSetup::Nenhum;
    rodada.geometria = [&](print::TRDprint& job) { AplicaGeometria(job, layout.geometria); };
    rodada.previa = layout.previa;
    rodada.documentos = [&] {
        notas = NotasAvulsas(layout.semEmpresa);
        // The form's maps against what the query returns, before anything prints.
        if (!notas.empty()) VerificaCampos(layout.nome, layout.geometria, layout.campos, notas.front().Colunas());
        return static_cast<int>(notas.size());
    };
    rodada.documento = [&](int i, bool) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        return TDocumento{n.Chave("CODIGO_EMPRESA"), n.Chave("NOTA_SAIDA"), false, SeraGravada(n)};
    };
    rodada.imprime = [&](int i, std::int64_t numero) {
        TPaginaAvulsa pagina{*janela.job, notas[static_cast<std::size_t>(i)], numero};
        layout.imprime(pagina);
    };
    rodada.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        const TLinha& n = notas[static_cast<std::size_t>(i)];
        GravaAvulsa(banco, {n.Chave("SEQUENCIAL_NOTA_SAIDA"), n.Chave("CODIGO_EMPRESA"), numero});
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, rodada, fim);
}

// Cuts by character count, not at words, and drops empty pieces. With `n` 50 and `maximo` 4, a
// text of 120 characters gives pieces of 50, 50 and 20; one of 250 loses its last 50.
std::vector<std::string> Pedacos(const std::string& texto, int n, int maximo) {
    std::vector<std::string> p;
    for (int i = 0; i < maximo; ++i) {
        std::string pedaco = core::Copy(texto, 1 + i * n, n);
        if (!pedaco.empty()) p.push_back(pedaco);
    }
    return p;
}

std::string Descricao(const TLinha& item) { return JuntaLinhas(RemoveAcentos(item.Texto("DESCRICAO"))); }

// The kit's Produtor takes a list window, so one is made here with just the company and its name;
// the other fields keep their defaults.
std::string ProdutorAvulsa(const TLinha& nota) {
    TJanelaNotas j;
    j.empresaLista = nota.Chave("CODIGO_EMPRESA");
    j.razaoSocialEmpresa = nota.Texto("RAZAO_SOCIAL_EMPRESA");
    return Produtor(j);
}

// A null SIF drops the whole line rather than leaving a gap in the sentence.
std::string LinhaProdutor(const TLinha& nota) {
    if (nota.Nulo("SIF")) return "";
    return "MERCADORIA PRODUZIDA POR " + ProdutorAvulsa(nota) + " SIF " + nota.Texto("SIF");
}

// Needs both freight type "1" and an amount above zero. The "" it otherwise returns is what
// ImprimeCorpo tests to leave the line out.
std::string LinhaFreteCif(const TLinha& nota) {
    if (nota.Texto("TIPO_FRETE") != "1" || nota.Numero("FRETE") <= 0) return "";
    return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
           Mascara("#,###,##0.00", nota.Numero("FRETE"));
}

// Stops at the shorter list: five titles on a form with three positions print the first three.
void ImprimeTitulos(print::TRDprint& j, const std::vector<TLinha>& titulos, const std::vector<TPosTitulo>& posicoes) {
    for (std::size_t k = 0; k < titulos.size() && k < posicoes.size(); ++k) {
        const TPosTitulo& p = posicoes[k];
        j.Imp(p.linha, p.numero, titulos[k].Texto("NUMERO_TITULO"));
        j.Imp(p.linha, p.vencimento, titulos[k].Texto("DATA_VENCIMENTO"));
        j.Imp(p.linha, p.valor, AlinhaDireita(Mascara("###,###,##0.00", titulos[k].Numero("VALOR")), 10));
    }
}

// Items advance the row before printing, so the first lands on `primeiraLinha` + 1. `linhasCorpo`
// counts printed rows for the guard at the end: a description of 120 characters takes three.
void ImprimeCorpo(TPaginaAvulsa& p, const TMapaCorpo& m, const std::vector<TLinha>& itens, TPreenche preenche) {
    print::TRDprint& j = p.job;
    p.linha = m.primeiraLinha;
    p.linhasCorpo = 0;
    for (const TLinha& item : itens) {
        p.linha++;
        p.linhasCorpo++;
        const int l = p.linha;
        const std::vector<std::string> descricao = Pedacos(Descricao(item), 50, 4);
        j.Imp(l, m.codigo, preenche(item.Texto("CODIGO_PRODUTO"), 7));
        if (!descricao.empty()) j.Imp(l, m.descricao, descricao[0]);
        j.Imp(l, m.quantidade, preenche(Mascara("00#.###", item.Numero("QUANTIDADE")), 7));
        // Column 0 means the form has no such box; the IPI below follows the same rule.
        if (m.classificacao) j.Imp(l, m.classificacao, Corta(item.Texto("CODIGO_CLASSIFICACAO"), 4));
        j.Imp(l, m.situacao, item.Texto("CODIGO_SITUACAO_TRIBUTARIA"));
        j.Imp(l, m.unidade, Corta(item.Texto("CODIGO_UNIDADE_MEDIDA"), 3));
        j.Imp(l, m.peso, preenche(Mascara("#####.00", item.Numero("PESO")), 6));
        j.Imp(l, m.unitario, preenche(Mascara("###,###,##0.0000", item.Numero("VALOR_UNITARIO")), m.larguraUnitario));
        j.Imp(l, m.total, preenche(Mascara("###,###,##0.00", item.Numero("VALOR_TOTAL")), 10));
        j.Imp(l, m.icms, Mascara("#0.0", item.Numero("ICMS")));
        if (m.ipi) j.Imp(l, m.ipi, Mascara("#0.0", item.Numero("IPI")));
        for (std::size_t k = 1; k < descricao.size(); ++k) {
            p.linha++;
            p.linhasCorpo++;
            j.Imp(p.linha, m.descricao, descricao[k]);
        }
    }
    // From here `p.linha` is the next free row: `observa` prints first and advances afterwards,
    // the reverse of the items.
    p.linha++;
    auto observa = [&](const std::string& pedaco, int coluna) {
        j.Imp(p.linha, coluna, pedaco);
        p.linha++;
        p.linhasCorpo++;
    };
    for (const std::string& pedaco : Pedacos(JuntaLinhas(p.nota.Texto("OBSERVACOES_CORPO")), m.pecaCorpo, 2))
        observa(pedaco, m.colunaCorpo);
    const std::int64_t chave = p.nota.Chave("SEQUENCIAL_NOTA_SAIDA");
    for (const std::string& o : ObservacoesIcms(chave)) {
        const std::string junto = JuntaLinhas(o);
        for (int k = 0; k < 3; ++k) {
            const std::string pedaco = core::Copy(junto, 1 + k * m.pecaIcms, m.pecaIcms);
            // The piece's index picks the column: the first starts at `colunaIcms`, its
            // continuations at `colunaIcmsDemais`.
            if (!pedaco.empty()) observa(pedaco, k == 0 ? m.colunaIcms : m.colunaIcmsDemais);
        }
    }
    // A blank, uncounted row sets the freight line apart while there is room. With 18 lines
    // printed the freight goes on `primeiraLinha` + 20; with 19 the blank is left out and it lands
    // on that same row.
    if (p.linhasCorpo < 19) p.linha++;
    const std::string frete = LinhaFreteCif(p.nota);
    if (!frete.empty()) {
        p.linhasCorpo++;
        j.Imp(p.linha, m.colunaFrete, frete);
    }
    // Checked after printing, on the final count: 20 lines pass, 21 raise the guard and the run
    // stops.
    VerificaCorpo({j, p.linha, p.linhasCorpo}, 20);
}

void ImprimeTransporteAvulsa(print::TRDprint& j, const TMapaTransporteAvulsa& m, const TLinha& nota) {
    auto imp = [&](const TPos& pos, const std::string& texto) { j.Imp(pos.linha, pos.coluna, texto); };
    imp(m.razao, nota.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(m.tipoFrete, nota.Texto("TIPO_FRETE"));
    if (m.placaComp12) j.ImpF(m.placa.linha, m.placa.coluna, nota.Texto("PLACA_VEICULO"), print::comp12);
    else imp(m.placa, nota.Texto("PLACA_VEICULO"));
    imp(m.cgc, nota.Texto("CGC_TRANSPORTADORA"));
    imp(m.endereco, nota.Texto("ENDERECO_TRANSPORTADORA"));
    imp(m.cidade, nota.Texto("CIDADE_TRANSPORTADORA"));
    imp(m.uf, nota.Texto("UF_TRANSPORTADORA"));
    imp(m.inscricao, nota.Texto("INSCRICAO_ESTADUAL_TRANSP"));
    imp(m.volumes, nota.Texto("QUANTIDADE_VOLUMES"));
    imp(m.especie, nota.Texto("ESPECIE_VOLUMES"));
    imp(m.bruto, Mascara(m.mascaraPeso, nota.Numero("PESO_BRUTO")));
    imp(m.liquido, Mascara(m.mascaraPeso, nota.Numero("PESO_LIQUIDO")));
}

// Describes as data what ImprimeTransporteAvulsa prints, for the check of a layout's maps. The two
// name the columns separately, so a change in one has to be made in the other.
std::vector<TCampo> CamposTransporteAvulsa(const TMapaTransporteAvulsa& m) {
    std::vector<TCampo> c;
    auto junta = [&](const char* nome, const char* dado, const TPos& pos) {
        // A position with row 0 is left out of the list. The width stays at TCampo's default of 1,
        // which asks room for at least the first character.
        if (pos.linha) c.push_back({nome, dado, pos.linha, pos.coluna});
    };
    junta("razaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", m.razao);
    junta("tipoFrete", "TIPO_FRETE", m.tipoFrete);
    junta("placa", "PLACA_VEICULO", m.placa);
    junta("cgcTransportadora", "CGC_TRANSPORTADORA", m.cgc);
    junta("enderecoTransportadora", "ENDERECO_TRANSPORTADORA", m.endereco);
    junta("cidadeTransportadora", "CIDADE_TRANSPORTADORA", m.cidade);
    junta("ufTransportadora", "UF_TRANSPORTADORA", m.uf);
    junta("inscricaoTransportadora", "INSCRICAO_ESTADUAL_TRANSP", m.inscricao);
    junta("volumes", "QUANTIDADE_VOLUMES", m.volumes);
    junta("especie", "ESPECIE_VOLUMES", m.especie);
    junta("pesoBruto", "PESO_BRUTO", m.bruto);
    junta("pesoLiquido", "PESO_LIQUIDO", m.liquido);
    return c;
}

// `nota` is the invoice's key, as in the other queries, not the number printed on the form.
void ImprimeClassificacoesAvulsa(print::TRDprint& j, std::int64_t nota, const std::vector<int>& linhas,
                                 const std::vector<int>& colunas) {
    ImprimeLista(j, Classificacoes(nota), linhas, colunas);
}

}  // namespace layouts::avulsa
