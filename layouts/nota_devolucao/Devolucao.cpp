// The run of a return-invoice layout (Devolucao.h); statements in Devolucao.sql.
#include "layouts/nota_devolucao/Devolucao.h"

#include "layouts/kit/Campos.h"
#include "layouts/kit/Execucao.h"
#include "layouts/nota_devolucao/Devolucao.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace layouts::devolucao {

// Runs the printing of return invoices for any form described by a TLayoutDevolucao. LeJanela
// gathers the dialog, the job and the chosen keys from the owner; ImprimeDevolucoes turns the
// layout into callbacks and hands them to ExecutaRodada. Those callbacks share three vectors
// indexed by the return's position: documentos fills them, documento sets the two flags and grava
// reads them, so the callbacks depend on that order. The remaining functions are queries, text
// helpers and the carry-over plan that page code can call.
TJanelaDevolucao LeJanela(ui::Component* owner, print::TRDprint* job) {
    if (!owner) throw core::Exception("A impressão da nota de devolução não recebeu a janela das devoluções.");
    if (!job) throw core::Exception("A impressão da nota de devolução não recebeu o componente de impressão.");
    db::DataSet* lista = owner->FindObject<db::DataSet>("Q_Devolucao");
    if (!lista) throw core::Exception("A janela " + owner->Name() + " não tem a lista de devoluções Q_Devolucao.");
    auto* dialogo = dynamic_cast<ui::PrintDialog*>(owner->FindComponent("PrintDialog1"));
    if (!dialogo) throw core::Exception("A janela " + owner->Name() + " não tem o diálogo de impressão PrintDialog1.");
    TJanelaDevolucao j;
    j.dialogo = dialogo;
    j.job = job;
    // The cursor's key is read only from an open list with rows; otherwise devolucaoAtual stays 0.
    if (lista->Active() && !lista->IsEmpty())
        j.devolucaoAtual = TLinha(*lista).Chave("ID_DEVOLUCAO_CLIENTE");
    // The cast goes sideways to an interface unrelated to ui::Component; an owner that does not
    // implement it gives null, and propriedade stays 0.
    if (const auto* p = dynamic_cast<const IPropriedadeRural*>(owner)) j.propriedade = p->vIdPropriedadeRural();
    return j;
}

std::vector<TLinha> Devolucoes(std::int64_t propriedade) {
    return Consulta(Devolucao_sql::Q_Devolucoes, {{"propriedade", db::Value(propriedade)}});
}

std::vector<TLinha> Itens(std::int64_t devolucao) {
    return Consulta(Devolucao_sql::Q_Itens, {{"id_devolucao_cliente", db::Value(devolucao)}});
}

std::vector<TLinha> Referencias(std::int64_t devolucao) {
    return Consulta(Devolucao_sql::Q_Referencias, {{"id_devolucao_cliente", db::Value(devolucao)}});
}

std::vector<TLinha> ItensDoPedido(std::int64_t devolucao) {
    return Consulta(Devolucao_sql::Q_ItensDoPedido, {{"id_devolucao_cliente", db::Value(devolucao)}});
}

std::vector<TLinha> ObservacoesFiscais(std::int64_t notaSaida) {
    return Consulta(Devolucao_sql::Q_ObservacoesFiscais, {{"sequencial_nota_saida", db::Value(notaSaida)}});
}

std::int64_t ProximoSerieSeis(db::Database& banco, std::int64_t empresa) {
    TComando q(Devolucao_sql::Q_SerieSeis, &banco);
    AtribuiBinds(*q, {{"codigo_empresa", db::Value(empresa)}});
    q->Open();
    // Two ways of having no number are caught: no row at all, and a row whose NUMERO_NOTA is null.
    return q->IsEmpty() || q->FieldByName("NUMERO_NOTA")->IsNull() ? 0 : q->FieldByName("NUMERO_NOTA")->AsInteger();
}

std::vector<TLinha> CreditosIcms(std::int64_t notaEntrada) {
    return Consulta(Devolucao_sql::Q_CreditoIcms, {{"sequencial_nota_entrada", db::Value(notaEntrada)}});
}

std::int64_t EmpresaDaDevolucao(std::int64_t devolucao) {
    std::vector<TLinha> l =
        Consulta(Devolucao_sql::Q_EmpresaDevolucao, {{"id_devolucao_cliente", db::Value(devolucao)}});
    // Only the first row is looked at, so a return whose rows named several companies would answer
    // with whichever the statement puts first.
    return l.empty() ? 0 : l.front().Chave("CODIGO_EMPRESA");
}

// Any other status, a blank one included, counts as still to be recorded.
bool SeraGravada(const TLinha& devolucao) {
    const std::string s = devolucao.Texto("SITUACAO_DEVOLUCAO");
    return s != "I" && s != "C";
}

void GravaDevolucao(db::Database& banco, const TGravacaoDevolucao& g) {
    // Both statements below run on the same `banco` inside this transaction; an exception in
    // either one skips the Commit, so the return is not marked without its series being moved.
    db::Transaction t(banco);
    auto executa = [&](const std::vector<std::string>& texto,
                       const std::vector<std::pair<const char*, db::Value>>& binds) {
        TComando q(texto, &banco);
        AtribuiBinds(*q, binds);
        q->ExecSQL();
    };
    executa(Devolucao_sql::GravaDevolucao,
            {{"nota", db::Value(g.numero)}, {"id_devolucao_cliente", db::Value(g.devolucao)}});
    // Both sequence statements must accept the same two binds, because only the text is chosen
    // here. An entry note's own number sets the series, while a drawn one merely advances it.
    executa(g.sorteado ? Devolucao_sql::AvancaSequenciaDevolucao : Devolucao_sql::GravaSequenciaDevolucao,
            {{"nota", db::Value(g.numero)}, {"empresa", db::Value(g.empresa)}});
    t.Commit();
}

// Each field goes to the kit as a list of one, so fields printed by `proprio` and by the kit keep
// the table's order. `proprio` is called once per field and does its printing while answering;
// false means it printed nothing and the kit must.
void ImprimeTabela(print::TRDprint& job, const std::vector<TCampo>& campos, const TLinha& linha,
                   const std::function<bool(const TCampo&)>& proprio) {
    for (const TCampo& c : campos)
        if (!proprio(c)) ImprimeCampos(job, {c}, linha);
}

std::string EspacosEsquerdaKit(const std::string& t, int w) { return PreencheEsquerdaKit(t, w); }

// `linha` is the caller's own counter and is left on the row where the text ended. From row 10,
// "A\r\nB" prints on 10 and 11 and leaves 11; "A\r\nB\r" prints the same but leaves 12.
void ImprimeLinhasKit(print::TRDprint& job, const std::string& texto, int& linha, int coluna) {
    if (texto.find('\r') == std::string::npos) {
        job.Imp(linha, coluna, RemoveAcentos(texto));
        return;
    }
    std::string resto = SubstituiTexto(RemoveAcentos(texto), "\n", "");
    while (!resto.empty()) {
        const std::size_t cr = resto.find('\r');
        if (cr == std::string::npos) {
            job.Imp(linha, coluna, resto);
            return;
        }
        job.Imp(linha, coluna, resto.substr(0, cr));
        // When the carriage return is the last character this yields an empty string, which ends
        // the loop after the row below has been counted.
        resto = resto.substr(cr + 1);
        linha++;
    }
}

// Positions count from 1 and expect bare digits, since punctuation in `cgc` would shift every
// group. For "J", 12345678000195 becomes 12.345.678/0001-95.
std::string DocumentoDevolucao(const std::string& tipoPessoa, const std::string& cgc) {
    auto d = [&](int de, int n) { return core::Copy(cgc, de, n); };
    if (tipoPessoa == "J") return d(1, 2) + "." + d(3, 3) + "." + d(6, 3) + "/" + d(9, 4) + "-" + d(13, 2);
    return d(1, 3) + "." + d(4, 3) + "." + d(7, 3) + "-" + d(10, 2);
}

// Lines are joined before cutting, so a piece may hold the end of one line and the start of the
// next. With n = 133, 300 characters start pieces at 1, 134 and 267, the last of 34. A blank text
// gives no piece. `n` must be above 0, or the loop would not advance.
std::vector<std::string> PedacosObservacao(const std::string& texto, int n) {
    const std::string junto = core::Trim(JuntaLinhas(texto));
    std::vector<std::string> pedacos;
    for (int de = 1; de <= core::Length(junto); de += n) pedacos.push_back(core::Copy(junto, de, n));
    return pedacos;
}

// Prints nothing: it feeds the row values through a TTransportador and returns the steps for the
// page code to carry out.
std::vector<TPassoTransporte> PlanoTransporte(const std::vector<double>& valores, const TTransporte& t) {
    // The kit's carry-over, planned: a form breaks after the row past its capacity, so the
    // first holds one row more; its pages are reckoned by the capacity.
    TRegraTransporte regra;
    regra.porPagina = t.capacidade + 1;
    regra.paginasPor = t.capacidade;
    regra.linhaContinuacao = t.linhaContinuacao;
    const int n = static_cast<int>(valores.size());
    TTransportador transporte(regra, n);
    int linha = t.primeiraLinha - 1;
    for (int i = 0; i < n; ++i) {
        transporte.AbreLinha(linha);
        transporte.Item(linha, i);
        transporte.Conta(1, valores[static_cast<std::size_t>(i)]);
        // The second argument tells whether the return exceeds one form's capacity. With a
        // capacity of 13, a return of 13 rows passes false and one of 14 passes true.
        transporte.FechaSeCheia(linha, n > t.capacidade, nullptr);
    }
    return transporte.Passos();
}

std::string TextoDeTransporte(double total) { return "DE TRANSPORTE .....  " + Mascara("###,##0.00", total); }

std::string TextoATransportar(double total) { return "A TRANSPORTAR....    " + Mascara("##,###,##0.00", total); }

std::string TextoFolha(int pagina, int paginas, bool continua) {
    return "Folha " + Mascara("00", pagina) + " / " + Mascara("00", paginas) + (continua ? " - Continua..." : "");
}

// The callbacks capture this function's locals by reference, so they are valid only until it
// returns; ExecutaRodada must be finished with them by then. The return under the cursor is not
// used here: the run takes what the returns' query gives for the chosen property.
void ImprimeDevolucoes(const TJanelaDevolucao& janela, const TLayoutDevolucao& layout) {
    std::vector<TLinha> devolucoes;
    std::vector<char> registradas;  // per return: recorded once printed (else its drawn number goes back)
    std::vector<char> sorteadas;    // per return: its number drawn from the series
    TRodadaImpressao rodada;
    rodada.jobs = TJobs::Unico;
    // A confirming form runs only after the owner's print dialog says so.
    if (layout.confirma) rodada.dialogoImpressao = [&] { return janela.dialogo->Execute(); };
    // A cancelled set-up ends the run before any return is read.
    rodada.setup = layout.setup ? TSetup::Abertura : TSetup::Nenhum;
    rodada.geometria = [&](print::TRDprint& job) { AplicaGeometria(job, layout.geometria); };
    rodada.previa = layout.previa;
    rodada.numeracao.origem = layout.proximoNumero ? TNumeracao::Origem::Sequencia : TNumeracao::Origem::Proprio;
    rodada.numeracao.pulaZeros = layout.pulaZeros;
    rodada.numeracao.piso = layout.pisoNumero;
    rodada.documentos = [&] {
        devolucoes = layout.devolucoes ? layout.devolucoes(janela.propriedade) : Devolucoes(janela.propriedade);
        // Both flag vectors are sized to the rows just loaded, because documento and grava index
        // them by the same position without checking.
        registradas.assign(devolucoes.size(), 0);
        sorteadas.assign(devolucoes.size(), 0);
        // The form's maps against what the query returns, before anything prints.
        if (!devolucoes.empty())
            VerificaCampos(layout.nome, layout.geometria, layout.campos, devolucoes.front().Colunas());
        return static_cast<int>(devolucoes.size());
    };
    // A return already printed or cancelled keeps its entry note's number.
    rodada.documento = [&](int i, bool) {
        const TLinha& d = devolucoes[static_cast<std::size_t>(i)];
        TDocumento doc = layout.documento
                             ? layout.documento(d)
                             : TDocumento{d.Chave("CODIGO_EMPRESA"), d.Chave("NOTA_ENTRADA"), SeraGravada(d), SeraGravada(d)};
        // The layout's own answer must be saved before doc.grava is overwritten below. A return
        // that draws a number without being recorded keeps registradas at 0 but is passed on with
        // grava true, so the grava callback still runs for it and can give the number back.
        registradas[static_cast<std::size_t>(i)] = doc.grava;
        sorteadas[static_cast<std::size_t>(i)] = layout.proximoNumero && doc.novoNumero;
        if (sorteadas[static_cast<std::size_t>(i)]) doc.grava = true;
        return doc;
    };
    rodada.imprime = [&](int i, std::int64_t numero) {
        TPaginaDevolucao pagina{*janela.job, devolucoes[static_cast<std::size_t>(i)], numero};
        layout.imprime(pagina);
    };
    // Three outcomes, in this order: a recorded return goes to the layout's own recording if it
    // has one, else to GravaDevolucao; a return that is not recorded got here only because it drew
    // a number, and that number is returned to its company's sequence.
    rodada.grava = [&](db::Database& banco, int i, std::int64_t numero) {
        const TLinha& d = devolucoes[static_cast<std::size_t>(i)];
        if (registradas[static_cast<std::size_t>(i)] && layout.grava) layout.grava(banco, d, numero);
        else if (registradas[static_cast<std::size_t>(i)])
            GravaDevolucao(banco, {d.Chave("ID_DEVOLUCAO_CLIENTE"), d.Chave("CODIGO_EMPRESA"), numero,
                                   static_cast<bool>(sorteadas[static_cast<std::size_t>(i)])});
        else DevolveNumero(banco, d.Chave("CODIGO_EMPRESA"), numero);
    };
    TFimRodada fim;
    ExecutaRodada(*janela.job, rodada, fim);
}

}  // namespace layouts::devolucao
