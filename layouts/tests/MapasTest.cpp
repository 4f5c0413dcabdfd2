// The field maps as data: every layout that has them loads against its queries; a field
// whose column the query does not return, or that lies outside the form, is refused when
// the layout loads, before a form is printed; a row refuses a column its query lacks.
#include "layouts/boleto/Boletos.h"
#include "layouts/kit/Campos.h"
#include "layouts/kit/NotaSaida.sql.h"
#include "layouts/nota_avulsa/Belmira.h"
#include "layouts/nota_avulsa/Continuo.h"
#include "layouts/nota_avulsa/AvulsaHalvero.h"
#include "layouts/nota_avulsa/AvulsaTobrina.h"
#include "layouts/nota_avulsa/AvulsaQuarlen.h"
#include "layouts/nota_avulsa/AvulsaVastrel.h"
#include "layouts/nota_avulsa/Dravo.h"
#include "layouts/nota_avulsa/Dunesca.h"
#include "layouts/nota_avulsa/Gravolin.h"
#include "layouts/nota_avulsa/AvulsaGravolin.sql.h"
#include "layouts/nota_avulsa/Meroka.h"
#include "layouts/nota_avulsa/NotaAvulsa.sql.h"
#include "layouts/nota_avulsa/Pradalva.h"
#include "layouts/nota_avulsa/Sarvona.h"
#include "layouts/nota_avulsa/Tomazela.h"
#include "layouts/nota_avulsa/Fendrix.h"
#include "layouts/nota_avulsa/Lotavia.h"
#include "layouts/nota_avulsa/AvulsaLotavia.sql.h"
#include "layouts/nota_avulsa/Nelpora.h"
#include "layouts/nota_avulsa/Quarvio.h"
#include "layouts/nota_devolucao/Devolucao.sql.h"
#include "layouts/nota_devolucao/DevolucaoGravoline.sql.h"
#include "layouts/nota_devolucao/Belmira.h"
#include "layouts/nota_devolucao/Continuo.h"
#include "layouts/nota_devolucao/Dunesca.h"
#include "layouts/nota_devolucao/Gravoline.h"
#include "layouts/nota_devolucao/Vastrel.h"
#include "layouts/nota_devolucao/Halvero.h"
#include "layouts/nota_devolucao/Lotavia.h"
#include "layouts/nota_devolucao/Meroka.h"
#include "layouts/nota_devolucao/NelporaNorte.h"
#include "layouts/nota_devolucao/Pradalva.h"
#include "layouts/nota_devolucao/Quarvio.h"
#include "layouts/nota_devolucao/QuarvioGeral.h"
#include "layouts/nota_devolucao/Tobrina.h"
#include "layouts/nota_devolucao/Sarvona.h"
#include "layouts/nota_saida/Belmira.h"
#include "layouts/nota_saida/Dunesca.h"
#include "layouts/nota_saida/Gravolin.h"
#include "layouts/nota_saida/Gravolin.sql.h"
#include "layouts/nota_saida/Halvero.h"
#include "layouts/nota_saida/Halvero.sql.h"
#include "layouts/nota_saida/Lotavia.h"
#include "layouts/nota_saida/Lotavia.sql.h"
#include "layouts/nota_saida/Meroka.h"
#include "layouts/nota_saida/Meroka.sql.h"
#include "layouts/nota_saida/Nelpora.h"
#include "layouts/nota_saida/Pradalva.h"
#include "layouts/nota_saida/Quarvio.h"
#include "layouts/nota_saida/Quintarel.h"
#include "layouts/nota_saida/Quintarel.sql.h"
#include "layouts/nota_saida/QuarvioContinuo.h"
#include "layouts/nota_saida/Sarvona.h"
#include "layouts/nota_saida/Tobrina.h"
#include "layouts/nota_saida/Vastrel.h"
#include "layouts/nota_saida/Vastrel.sql.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"

namespace layouts_testes {
namespace {

// Holds the field maps of the layouts against the columns of their queries and checks what is
// refused. The first test walks the outgoing notes, the slips, the returns and the standalone
// invoices and expects no exception. The second spoils a layout that loads with one added field
// and runs a print, comparing the message and the state left in the database. The third asks rows
// for columns, with and without a row behind them. The tests choose their notes through key 0
// before reading or printing them, and a refusal arrives as a core::Exception.
class Mapas : public NotasFixture {
protected:
    // Takes the names from Q_Imprime_Nota itself and not from a list kept by hand, so a column
    // renamed in the SQL shows up here as a layout that no longer loads.
    std::vector<std::string> ColunasNota() { return layouts::ColunasDe(NotaSaida_sql::Q_Imprime_Nota, {}); }
};

// A layout passes when its loader, or VerificaCampos on its separate parts, finds nothing to
// refuse; no print is run. A new layout belongs in the loop whose query it reads; one with a query
// of its own needs its own check, with that query's columns.
TEST_F(Mapas, EveryLayoutWithAMapLoadsAgainstItsQueries) {
    // Q_Imprime_Nota gets no parameter from this test, so the note is chosen beforehand, through
    // key 0, as in the printing runs.
    Chave0({kNotaCompleta});
    // These ten share both the query and the loader, which is why they fit in one list. Layouts
    // with a loader or a query of their own follow one by one.
    const std::vector<layouts::TLayoutNota> notas{
        layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio),
        layouts::quarvio::Layout(layouts::quarvio::Forma::Colvera),
        layouts::quarvio::Layout(layouts::quarvio::Forma::Senvara),
        layouts::continuo::Layout(layouts::continuo::Forma::Continuo),
        layouts::continuo::Layout(layouts::continuo::Forma::Dornela),
        layouts::continuo::Layout(layouts::continuo::Forma::Olvena),
        layouts::pradalva::Layout(),
        layouts::dunesca::Layout(layouts::dunesca::Firma::Dunesca),
        layouts::dunesca::Layout(layouts::dunesca::Firma::Varenha),
        layouts::dunesca::Layout(layouts::dunesca::Firma::Pelunda),
    };
    // Read once and used far beyond the first loop: Sarvona, Belmira and Nelpora load against this
    // list alone, and Halvero, Quintarel, Meroka and Tobrina take it together with a second one.
    const std::vector<std::string> colunas = ColunasNota();
    for (const layouts::TLayoutNota& l : notas) {
        // The checks in the loop share their source lines, so without the name a failure would not
        // tell which layout it came from.
        SCOPED_TRACE(l.nome);
        // An empty map has no field that could be refused and would load without complaint. Asking
        // for at least one field first gives the next check its meaning.
        EXPECT_FALSE(l.campos.empty());
        EXPECT_NO_THROW(layouts::CarregaLayout(l, colunas));
    }
    EXPECT_NO_THROW(layouts::sarvona::Carrega(colunas));
    using FormaBelmira = layouts::belmira::Forma;
    // A failure shows the form as its enum number, since this loop has no layout name to trace.
    for (FormaBelmira f : {FormaBelmira::Belmira, FormaBelmira::Belmirast, FormaBelmira::Tessaro})
        EXPECT_NO_THROW(layouts::belmira::Carrega(f, colunas)) << static_cast<int>(f);
    using layouts::boleto::Membro;
    // The slips are checked by member alone: no column list is passed, unlike the notes around
    // them.
    for (Membro m : {Membro::BancoDoBrasil, Membro::Bradesco, Membro::Credinosp, Membro::Real, Membro::Meroka})
        EXPECT_NO_THROW(layouts::boleto::VerificaFormulario(m)) << static_cast<int>(m);
    for (bool norte : {false, true}) EXPECT_NO_THROW(layouts::nelpora::Carrega(colunas, norte)) << norte;
    // Lotavia replaces the common query with its own, which takes the note as a parameter. The
    // value 1 is there to fill that parameter; what the test uses is the column names, one list
    // for both values of novo.
    const std::vector<std::string> lotavia =
        layouts::ColunasDe(Lotavia_sql::Q_Imprime_Nota_Lotavia, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}});
    for (bool novo : {false, true}) EXPECT_NO_THROW(layouts::lotavia::Carrega(lotavia, novo)) << novo;
    // Halvero reads from two queries, so its loader takes both column lists, the common one first.
    // Quintarel, Meroka and Tobrina below follow the same pattern.
    EXPECT_NO_THROW(layouts::halvero::Carrega(
        colunas, layouts::ColunasDe(Halvero_sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    EXPECT_NO_THROW(layouts::quintarel::Carrega(
        colunas, layouts::ColunasDe(Quintarel_sql::DadosQuintarel, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    // One list, not two: Gravolin's own query stands in place of the common one, as Vastrel's does
    // below.
    EXPECT_NO_THROW(layouts::gravolin::Carrega(layouts::ColunasDe(
        Gravolin_sql::Q_Imprime_Nota_Gravolin, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    EXPECT_NO_THROW(layouts::meroka::Carrega(
        colunas, layouts::ColunasDe(Meroka_sql::DadosMeroka, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    // Tobrina's second list comes from Halvero's query. A column taken out of DadosHalvero for
    // Halvero's sake can therefore stop Tobrina from loading as well.
    EXPECT_NO_THROW(layouts::tobrina::Carrega(
        colunas, layouts::ColunasDe(Halvero_sql::DadosHalvero, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    EXPECT_NO_THROW(layouts::vastrel::Carrega(layouts::ColunasDe(
        Vastrel_sql::Q_Imprime_Nota_Vastrel, {{"sequencial_nota_saida", db::Value(std::int64_t{1})}})));
    // The returns' registers came with the standalone invoices'.
    const std::vector<std::string> devolucao =
        layouts::ColunasDe(Devolucao_sql::Q_Devolucoes, {{"propriedade", db::Value(std::int64_t{0})}});
    using layouts::devolucao::quarvio::Forma;
    // A return is a TLayoutDevolucao, not a TLayoutNota, so it is checked by handing its name,
    // geometry, fields and the columns to VerificaCampos.
    for (Forma forma : {Forma::Colvera, Forma::Senvara}) {
        const layouts::devolucao::TLayoutDevolucao l = layouts::devolucao::quarvio::Layout(forma);
        SCOPED_TRACE(l.nome);
        EXPECT_FALSE(l.campos.empty());
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, devolucao));
    }
    // The braced list of temporaries lives until the loop ends, so the references into it stay
    // valid. All of these are held against the one list, devolucao; returns with other columns
    // come after the loop.
    for (const layouts::devolucao::TLayoutDevolucao& l :
         {layouts::devolucao::pradalva::Layout(), layouts::devolucao::quarvio_geral::Layout(),
          layouts::devolucao::sarvona::Layout(), layouts::devolucao::nelpora_norte::Layout(),
          layouts::devolucao::continuo::Layout(layouts::devolucao::continuo::FormaContinua::Dornela),
          layouts::devolucao::continuo::Layout(layouts::devolucao::continuo::FormaContinua::Olvena),
          layouts::devolucao::dunesca::Layout(layouts::devolucao::dunesca::FirmaDunesca::Dunesca),
          layouts::devolucao::dunesca::Layout(layouts::devolucao::dunesca::FirmaDunesca::Varenha),
          layouts::devolucao::meroka::Layout(),
          layouts::devolucao::belmira::Layout(layouts::devolucao::belmira::FormaBelmira::Belmira),
          layouts::devolucao::belmira::Layout(layouts::devolucao::belmira::FormaBelmira::Tessaro),
          layouts::devolucao::belmira::Layout(layouts::devolucao::belmira::FormaBelmira::Belmirast),
          layouts::devolucao::tobrina::Layout(), layouts::devolucao::halvero::Layout()}) {
        SCOPED_TRACE(l.nome);
        EXPECT_FALSE(l.campos.empty());
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, devolucao));
    }
    {
        // Gravoline's returns have a query of their own, called with the same parameter as the
        // common one.
        const layouts::devolucao::TLayoutDevolucao l = layouts::devolucao::gravoline::Layout();
        EXPECT_NO_THROW(layouts::VerificaCampos(
            l.nome, l.geometria, l.campos,
            layouts::ColunasDe(DevolucaoGravoline_sql::Q_DevolucoesGravoline, {{"propriedade", db::Value(std::int64_t{0})}})));
    }
    {
        // Vastrel names its columns through its own Colunas(), so here the map is checked against
        // that list and not against a query passed to ColunasDe.
        const layouts::devolucao::TLayoutDevolucao l = layouts::devolucao::vastrel::Layout();
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, layouts::devolucao::vastrel::Colunas()));
    }
    // Both layouts of Lotavia's return, old and new, must fit the same Colunas().
    for (bool novo : {false, true}) {
        const layouts::devolucao::TLayoutDevolucao l = layouts::devolucao::lotavia::Layout(novo);
        SCOPED_TRACE(l.nome);
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, layouts::devolucao::lotavia::Colunas()));
    }
    Avulsas();
    const std::vector<std::string> avulsa =
        layouts::ColunasDe(NotaAvulsa_sql::Q_Nota_Avulsa, {{"sem_empresa", db::Value(std::int64_t{1})}});
    using layouts::avulsa::quarvio::Planta;
    // Nineteen standalone layouts against the one list, avulsa. A column dropped from
    // Q_Nota_Avulsa is thus reported under the name of each layout here that reads it.
    for (const layouts::avulsa::TLayoutAvulsa& l :
         {layouts::avulsa::quarvio::Layout(Planta::Colvera), layouts::avulsa::quarvio::Layout(Planta::Senvara),
          layouts::avulsa::quarvio::LayoutQuarvio(), layouts::avulsa::dravo::Layout(),
          layouts::avulsa::pradalva::Layout(), layouts::avulsa::sarvona::Layout(),
          layouts::avulsa::tomazela::Layout(), layouts::avulsa::belmira::Layout(layouts::avulsa::belmira::Forma::Belmira),
          layouts::avulsa::belmira::Layout(layouts::avulsa::belmira::Forma::Belmirast),
          layouts::avulsa::belmira::Layout(layouts::avulsa::belmira::Forma::Tessaro),
          layouts::avulsa::dunesca::Layout(layouts::avulsa::dunesca::Firma::Dunesca),
          layouts::avulsa::dunesca::Layout(layouts::avulsa::dunesca::Firma::Varenha),
          layouts::avulsa::dunesca::Layout(layouts::avulsa::dunesca::Firma::Pelunda),
          layouts::avulsa::continuo::Layout(layouts::avulsa::continuo::Forma::Continuo),
          layouts::avulsa::continuo::Layout(layouts::avulsa::continuo::Forma::Dornela),
          layouts::avulsa::continuo::Layout(layouts::avulsa::continuo::Forma::Olvena),
          layouts::avulsa::halvero::Layout(), layouts::avulsa::tobrina::Layout(),
          layouts::avulsa::quarlen::Layout()}) {
        SCOPED_TRACE(l.nome);
        EXPECT_FALSE(l.campos.empty());
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, avulsa));
    }
    // Only the fields come from Meroka's header here; the name and the 72 rows of 170 columns are
    // written out. If the form changes size, these numbers have to follow, or fields would be
    // measured against the old one.
    EXPECT_NO_THROW(layouts::VerificaCampos("ImprimeNotaAvulsaMeroka", {.linhas = 72, .colunas = 170},
                                            layouts::avulsa::meroka::Campos(), avulsa));
    EXPECT_NO_THROW(layouts::VerificaCampos("ImprimeNotaAvulsaGravolin", layouts::avulsa::gravolin::Geometria(),
                                            layouts::avulsa::gravolin::Campos(),
                                            layouts::ColunasDe(AvulsaGravolin_sql::Q_Nota_Gravolin, {})));
    // Mapa returns a reference, so the list can hold addresses and the maps are not copied.
    for (const layouts::avulsa::TMapaTransportada* m : {&layouts::avulsa::nelpora::Mapa(false),
                                                          &layouts::avulsa::nelpora::Mapa(true),
                                                          &layouts::avulsa::fendrix::Mapa()}) {
        SCOPED_TRACE(m->nome);
        // A map of this kind is not a field list yet: CamposTransportada derives the fields from
        // it, and those derived fields are what is checked.
        EXPECT_NO_THROW(layouts::VerificaCampos(m->nome, m->geometria, layouts::avulsa::CamposTransportada(*m), avulsa));
    }
    for (const layouts::avulsa::grupo::TLayoutGrupo& l :
         {layouts::avulsa::grupo::Vastrel(), layouts::avulsa::grupo::Pomvel(), layouts::avulsa::grupo::Grindel()}) {
        SCOPED_TRACE(l.nome);
        EXPECT_FALSE(l.campos.empty());
        EXPECT_NO_THROW(layouts::VerificaCampos(l.nome, l.geometria, l.campos, avulsa));
    }
    // Lotavia's standalone invoice has its own query, here without parameters, and gives geometry
    // and fields through separate functions, as Gravolin's does above.
    EXPECT_NO_THROW(layouts::VerificaCampos("ImprimeNotaAvulsaLotavia", layouts::avulsa::lotavia::Geometria(),
                                            layouts::avulsa::lotavia::Campos(),
                                            layouts::ColunasDe(AvulsaLotavia_sql::Q_Nota_Lotavia, {})));
}

// Each case adds one bad field to a layout known to load, so the message can come from that field
// alone. The run goes through ImprimeNotas and not through the loader, to show that the check
// comes before anything is delivered or recorded.
TEST_F(Mapas, AFieldWithoutItsColumnOrOffTheFormIsRefusedBeforeAnyFormPrints) {
    struct Caso {
        const char* nome;
        // Name, query column, row, column and, where given, width. Without a width the field
        // counts as one column: pedido at column 23 is reported as 23 to 23.
        layouts::TCampo campo;
        // Chooses the list the field joins, the item fields or the note's own. Both lists must be
        // checked on loading.
        bool item;
        // Compared whole, so the layout, the field, the column or position and the size of the
        // form all have to be named.
        const char* mensagem;
    } casos[] = {
        {"coluna mal escrita", {"cliente", "NOME_CLIETE", 16, 1}, false,
         "O layout ImprimeNotaSaidaQuarvio não pode ser carregado: o campo cliente lê a coluna NOME_CLIETE, que a "
         "consulta não traz."},
        {"coluna do item", {"total", "TOTAL_ITENS", 33, 135, 10}, true,
         "O layout ImprimeNotaSaidaQuarvio não pode ser carregado: o campo total lê a coluna TOTAL_ITENS, que a "
         "consulta não traz."},
        {"largura além da última coluna", {"emissao", "DATA_EMISSAO", 16, 152, 10}, false,
         "O layout ImprimeNotaSaidaQuarvio não pode ser carregado: o campo emissao na linha 16, colunas 152 a 161, "
         "fica fora do formulário de 86 linhas e 160 colunas."},
        {"linha além da última", {"pedido", "NUMERO_PEDIDO", 87, 23}, false,
         "O layout ImprimeNotaSaidaQuarvio não pode ser carregado: o campo pedido na linha 87, colunas 23 a 23, fica "
         "fora do formulário de 86 linhas e 160 colunas."},
    };
    // The last column and the last row of the form are its own.
    layouts::TLayoutNota cabe = layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio);
    // Starting at 151 with a width of 10 the field ends at 151 + 10 - 1 = 160, the last column, on
    // row 86, the last row. The case that starts at 152 ends at 161 and is refused, so the two
    // together fix the limit.
    cabe.campos.push_back({"canto", "NUMERO_PEDIDO", 86, 151, 10});
    Chave0({kNotaCompleta});
    EXPECT_NO_THROW(layouts::CarregaLayout(cabe, ColunasNota()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh layout for each case. Bad fields piling up in one layout would let the first of
        // them answer for all the later cases.
        layouts::TLayoutNota l = layouts::quarvio::Layout(layouts::quarvio::Forma::Quarvio);
        (c.item ? l.camposItem : l.campos).push_back(c.campo);
        const std::size_t antes = impressao.Sink().Documents().size();
        layouts::TResultadoRodada r;
        try {
            layouts::ImprimeNotas(Janela(kNotaCompleta), l, r);
            // Reports the missing refusal without leaving the test, so the checks on the job and
            // the database below still run.
            ADD_FAILURE() << "carregado";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        // Refused on loading: no job, nothing recorded, the number back in the sequence.
        EXPECT_EQ(impressao.Sink().Documents().size(), antes);
        // The note keeps its G, where a printed one would read I, and the sequence stays at 1234,
        // where a number drawn and kept would leave 1235. As nothing changes, the same values hold
        // for each case in turn.
        EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "G");
        EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1234");
    }
}

// Fixes the difference between a row without the column and no row at all. The first is a mistake
// in a name and raises; the second is an ordinary absence and gives empty values.
TEST_F(Mapas, ARowRefusesAColumnItsQueryDoesNotReturnAndNoRowAnswersEmpty) {
    Chave0({kNotaCompleta});
    const std::vector<layouts::TLinha> notas = layouts::Notas();
    // An ASSERT, because the lines below index notas[0] and must not run on an empty list.
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].Texto("RAZAO_SOCIAL_CLIENTE").empty(), false);
    // One name is misspelled; the other has the right letters in lower case. Both are refused, so
    // names have to be written in the case the query returns.
    for (const char* coluna : {"RAZAO_SOCIAL_CLIETE", "razao_social_cliente"}) {
        SCOPED_TRACE(coluna);
        try {
            (void)notas[0].Texto(coluna);
            ADD_FAILURE() << "lida";
        } catch (const core::Exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("A consulta da impressão não traz a coluna ") + coluna + ".");
        }
        // The other accessors must refuse too. If Nulo answered true for a misspelled column, the
        // mistake would pass for an empty value and the form would print a blank.
        EXPECT_THROW((void)notas[0].Numero(coluna), core::Exception);
        EXPECT_THROW((void)notas[0].Chave(coluna), core::Exception);
        EXPECT_THROW((void)notas[0].Nulo(coluna), core::Exception);
    }
    // A row made by default belongs to no query, so there are no columns to hold a name against:
    // any name gives empty text, zero and null.
    const layouts::TLinha nenhuma;
    EXPECT_EQ(nenhuma.Texto("QUALQUER"), "");
    EXPECT_EQ(nenhuma.Numero("QUALQUER"), 0);
    EXPECT_TRUE(nenhuma.Nulo("QUALQUER"));
}

}  // namespace
}  // namespace layouts_testes
