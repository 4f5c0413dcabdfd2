// The payable-title record: the defaults of a new title by caller and species rights, the
// post checks in their order with their messages and derived values, who sees which
// title, who may change a title in approval, and the computed columns of the list.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "payables/TituloPagar.h"
#include "payables/tests/Titulos.h"
#include "platform/core/Exceptions.h"

namespace {

using titulos::TTipoAviso;
using titulos_teste::Titulos;

// The robot's day (Wednesday 13/03/2024).
core::TDateTime Hoje() { return core::EncodeDate(2024, 3, 13); }

class TituloPagar : public Titulos {
public:
    // A new title as the list inserts it, for the list's first company.
    db::Query& Novo(titulos::TContextoTituloPagar contexto = {}) {
        TF_Titulo_Pagar& l = Lista(std::move(contexto));
        l.AbreTitulos(1, 0);
        l.Q_TituloPagar->Insert();
        return *l.Q_TituloPagar;
    }
    // A complete new title of supplier 100 that every check lets through.
    db::Query& Completo() {
        db::Query& q = Novo();
        Campo("CODIGO_FORNECEDOR")->SetAsInteger(100);
        Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("CARNES SUL LTDA");
        Campo("NUMERO_TITULO")->SetAsString("NF 1");
        Campo("VALOR")->SetAsFloat(1000);
        Campo("DATA_VENCIMENTO")->SetAsDateTime(core::EncodeDate(2024, 4, 12));
        return q;
    }
    // Invoice 500 held by the entry, of `fornecedor` (0: of its customer 7).
    static titulos::TContextoTituloPagar DaNota(int fornecedor, int categoria = 3, std::int64_t sequencial = 500) {
        titulos::TNotaEntrada n = Nota();
        n.sequencial = sequencial;
        n.categoria = categoria;
        n.fornecedor = fornecedor;
        n.cliente = fornecedor == 0 ? 7 : 0;
        titulos::TContextoTituloPagar contexto;
        contexto.nota = n;
        return contexto;
    }
    std::optional<titulos::TRecusa> Checa(db::Query& q, core::TDateTime hoje = Hoje(), bool custo = false) {
        return titulos::ChecaTitulo(q, {hoje, custo});
    }
};

// ---- defaults of a new title ----------------------------------------------------------------

struct CasoNovo {
    const char* nome;
    std::vector<int> especies;  // granted to the user
    bool comNota;
    int categoria;              // of the invoice (3 names NP, 4 none)
    int fornecedor;             // of the invoice (0: its customer 7)
    bool materiais;             // company 2's materials default is TIT
    // expected
    const char* origem;
    int empresa;
    int sequencialEspecie;
    const char* codigoEspecie;
    double valor;
    const char* numero;
    const char* nomeFornecedor;
};

TEST_F(TituloPagar, NovoTituloTomaOsPadroesDoChamadorEDaEspecieDoUsuario) {
    const CasoNovo casos[] = {
        {"sem DUP, com TIT: TIT", {11, 12}, false, 0, 0, false, "D", 1, 11, "TIT", 0, "", ""},
        // TIT wins over a species registered before it.
        {"TIT antes de outra mais antiga", {9, 11}, false, 0, 0, false, "D", 1, 11, "TIT", 0, "", ""},
        {"DUP antes de TIT", {12, 11, 10}, false, 0, 0, false, "D", 1, 10, "DUP", 0, "", ""},
        {"só outra espécie", {12}, false, 0, 0, false, "D", 1, 12, "NP", 0, "", ""},
        {"nenhuma espécie", {}, false, 0, 0, false, "D", 1, 0, "", 0, "", ""},
        {"nota: espécie da categoria", {10}, true, 3, 100, true, "M", 2, 12, "NP", 1234.56, "7788", "CARNES SUL LTDA"},
        {"nota: padrão dos materiais", {10}, true, 4, 100, true, "M", 2, 11, "TIT", 1234.56, "7788", "CARNES SUL LTDA"},
        // The invoice's own species gives only the key: the code stays the user's.
        {"nota: espécie pelo código", {10}, true, 4, 100, false, "M", 2, 12, "DUP", 1234.56, "7788", "CARNES SUL LTDA"},
        {"nota de cliente", {10}, true, 3, 0, false, "M", 2, 12, "NP", 1234.56, "7788", "MERCADO SETE"},
    };
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 9}, {"CODIGO_ESPECIE", "BOL"},
                                          {"DESCRICAO", "BOLETO"}});
    for (const CasoNovo& c : casos) {
        SCOPED_TRACE(c.nome);
        Concede({});
        for (int e : c.especies) t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", e}, {"USUARIO", usuario}});
        t.Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
        if (c.materiais)
            t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"SEQUENCIAL_ESPECIE_DEFAULT", 11}});
        Novo(c.comNota ? DaNota(c.fornecedor, c.categoria) : titulos::TContextoTituloPagar{});
        EXPECT_EQ(Campo("ORIGEM")->AsString(), c.origem);
        EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), c.empresa);
        EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), c.sequencialEspecie);
        EXPECT_EQ(Campo("CODIGO_ESPECIE")->AsString(), c.codigoEspecie);
        EXPECT_DOUBLE_EQ(Campo("VALOR")->AsFloat(), c.valor);
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), c.numero);
        EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), c.nomeFornecedor);
        EXPECT_EQ(Campo("DATA_EMISSAO")->AsDateTime(), Hoje());
        EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO")->AsString(), "00");
        EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), "P");
        EXPECT_EQ(Campo("DESC_TIPO_DESCONTO")->AsString(), "%");
        EXPECT_EQ(Campo("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_EQ(Campo("DESCRICAO_INDICE")->AsString(), "REAL");
        EXPECT_EQ(Campo("USUARIO_CRIACAO")->AsString(), t.Scalar("SELECT USER FROM DUAL").Text());
        if (c.comNota) {
            EXPECT_EQ(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 500);
            EXPECT_EQ(Campo("NUMERO_TITULO_BANCO")->AsString(), "7788");
            EXPECT_EQ(Campo("CODIGO_FORNECEDOR")->IsNull(), c.fornecedor == 0);
            EXPECT_EQ(Campo("CODIGO_CLIENTE")->IsNull(), c.fornecedor != 0);
        }
        lista.reset();
    }
}

// A purchase invoice's title: numbered "N a M" when the stored invoice has a complement
// number (the bank's number stays the invoice's), with the supplier's default expense account;
// a customer's invoice takes no account, nor does a supplier without one.
TEST_F(TituloPagar, TituloDaNotaNumeroComComplementoEContaDoFornecedor) {
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_EMPENHO = 3101 WHERE CODIGO_FORNECEDOR = 100");
    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_EMPENHO = 9999 WHERE CODIGO_FORNECEDOR = 103");
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 2}, {"NOTA_ENTRADA", 7788},
                                        {"NUMERO_COMPLEMENTO", 7790}});
    struct Caso {
        const char* nome;
        std::int64_t sequencial, fornecedor;
        const char* numero;
        const char* empenho;
    };
    const Caso casos[] = {
        {"com complemento", 500, 100, "7788 a 7790", "3101"},
        {"sem a nota gravada", 502, 100, "7788", "3101"},
        {"fornecedor sem conta", 500, 104, "7788 a 7790", "<nulo>"},
        {"nota de cliente", 500, 0, "7788 a 7790", "<nulo>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Novo(DaNota(static_cast<int>(c.fornecedor), 3, c.sequencial));
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), c.numero);
        EXPECT_EQ(Campo("NUMERO_TITULO_BANCO")->AsString(), "7788");
        EXPECT_EQ(titulos_teste::TextoDe(Campo("CODIGO_EMPENHO")->Value()), c.empenho);
        lista.reset();
    }
}

// The key comes from the sequence at the insert; the collecting place is the connection's
// company's parameter even when the title is another company's; "<Todas>" means the
// connection's company.
TEST_F(TituloPagar, ChaveDaSequenciaLocalDoParametroDaEmpresaDaConexao) {
    t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 2}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 2}, {"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 1}});
    titulos::TContextoTituloPagar contexto;
    contexto.nota = Nota();
    Novo(contexto);
    const std::int64_t primeira = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    EXPECT_GT(primeira, 0);
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_LOCAL")->AsString(), "FILIAL DOIS");
    lista->Q_TituloPagar->Cancel();
    lista->Q_TituloPagar->Insert();
    EXPECT_EQ(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), primeira + 1);  // a cancelled insert spent its key

    // "<Todas>" is the company list's last row: the connection's company.
    lista->Q_TituloPagar->Cancel();
    lista->Q_Empresa->Last();
    ASSERT_EQ(lista->EmpresaDaLista(), 0);
    lista->Q_TituloPagar->Insert();
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 2);  // the invoice's, replacing it
    lista.reset();
    Novo();
    lista->Q_TituloPagar->Cancel();
    lista->Q_Empresa->Last();
    lista->Q_TituloPagar->Insert();
    EXPECT_EQ(Campo("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA")->AsString(), "FRIGORIFICO UM");
}

// ---- post checks ---------------------------------------------------------------------------

struct CasoChecagem {
    const char* nome;
    std::function<void(TituloPagar&)> prepara;
    const char* mensagem;  // nullptr: accepted
    TTipoAviso tipo;
    const char* foco;
};

TEST_F(TituloPagar, ChecagensRecusamNaOrdemComSuasMensagens) {
    auto campo = [](const char* c, db::Value v) {
        return [c, v](TituloPagar& s) { s.Campo(c)->SetValue(v); };
    };
    const CasoChecagem casos[] = {
        {"completo", [](TituloPagar&) {}, nullptr, TTipoAviso::Erro, ""},
        {"sem nome do fornecedor", campo("RAZAO_SOCIAL_FORNECEDOR", db::Value("")), "Fornecedor inexistente ou inativo!",
         TTipoAviso::Erro, ""},
        // A payable saved with a value of -50,00.
        {"valor negativo", campo("VALOR", db::Value(-50.0)), "O valor do título não pode ser negativo! Por favor, verifique!",
         TTipoAviso::Erro, "VALOR"},
        {"um centavo negativo", campo("VALOR", db::Value(-0.01)),
         "O valor do título não pode ser negativo! Por favor, verifique!", TTipoAviso::Erro, "VALOR"},
        {"valor zero", campo("VALOR", db::Value(0.0)), nullptr, TTipoAviso::Erro, ""},
        {"fornecedor inativo", campo("CODIGO_FORNECEDOR", db::Value(101)), "ATENÇÃO: Este fornecedor está inativo !",
         TTipoAviso::Erro, ""},
        {"entidade inativa", campo("CODIGO_FORNECEDOR", db::Value(102)),
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         TTipoAviso::Erro, ""},
        {"empresa não permitida", campo("CODIGO_EMPRESA", db::Value(3)), "Empresa não permitida para este usuário! ",
         TTipoAviso::Erro, ""},
        {"local não permitido", campo("CODIGO_EMPRESA_LOCAL", db::Value(3)),
         "Local de Cobrança não permitido para este usuário! ", TTipoAviso::Erro, ""},
        // The company is checked before the local.
        {"empresa e local", [](TituloPagar& s) {
             s.Campo("CODIGO_EMPRESA")->SetAsInteger(3);
             s.Campo("CODIGO_EMPRESA_LOCAL")->SetAsInteger(3);
         }, "Empresa não permitida para este usuário! ", TTipoAviso::Erro, ""},
        {"desconto sem data", campo("DESCONTO", db::Value(10)),
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
         TTipoAviso::Erro, "DATA_DESCONTO"},
        {"desconto zero sem data", campo("DESCONTO", db::Value(0)), nullptr, TTipoAviso::Erro, ""},
        {"desconto com data", [](TituloPagar& s) {
             s.Campo("DESCONTO")->SetAsFloat(10);
             s.Campo("DATA_DESCONTO")->SetAsDateTime(core::EncodeDate(2024, 4, 1));
         }, nullptr, TTipoAviso::Erro, ""},
        {"espécie não concedida", campo("CODIGO_ESPECIE", db::Value("NP")),
         "Espécie de título não permitida para o usuário! Por favor, verifique!", TTipoAviso::Erro, "CODIGO_ESPECIE"},
        // The discount is refused before the species.
        {"desconto e espécie", [](TituloPagar& s) {
             s.Campo("CODIGO_ESPECIE")->SetAsString("NP");
             s.Campo("DESCONTO")->SetAsFloat(10);
         }, "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
         TTipoAviso::Erro, "DATA_DESCONTO"},
        {"contrato sem número", campo("ORIGEM", db::Value("T")), "É necessário informar o contrato !",
         TTipoAviso::Advertencia, ""},
        {"contrato de outro fornecedor", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("T");
             s.Campo("ID_CONTRATO")->SetAsInteger(71);
         }, "Este contrato não pertence a este fornecedor !", TTipoAviso::Advertencia, ""},
        {"contrato de outro tipo", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("T");
             s.Campo("ID_CONTRATO")->SetAsInteger(73);
         }, "Este contrato não pertence a este fornecedor !", TTipoAviso::Advertencia, ""},
        {"contrato do fornecedor", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("T");
             s.Campo("ID_CONTRATO")->SetAsInteger(70);
         }, nullptr, TTipoAviso::Erro, ""},
        {"contrato sem fornecedor", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("T");
             s.Campo("ID_CONTRATO")->SetAsInteger(72);
         }, nullptr, TTipoAviso::Erro, ""},
        // The enrolment must be of a course of the title's company and have who pays for it.
        {"matrícula da empresa", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("C");
             s.Campo("DOCUMENTO")->SetAsString("801");
         }, nullptr, TTipoAviso::Erro, ""},
        {"matrícula de outra empresa", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("C");
             s.Campo("DOCUMENTO")->SetAsString("802");
         }, "A matrícula informada não pertence a mesma empresa do título!", TTipoAviso::Erro, ""},
        {"matrícula sem contratante", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("C");
             s.Campo("DOCUMENTO")->SetAsString("803");
         }, "A matrícula informada não pertence a mesma empresa do título!", TTipoAviso::Erro, ""},
        {"matrícula inexistente", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("C");
             s.Campo("DOCUMENTO")->SetAsString("A-801");
         }, "A matrícula informada não pertence a mesma empresa do título!", TTipoAviso::Erro, ""},
        // Another origin does not look at the document.
        {"documento de outra origem", campo("DOCUMENTO", db::Value("802")), nullptr, TTipoAviso::Erro, ""},
        {"contrato de câmbio", [](TituloPagar& s) {
             s.Campo("ORIGEM")->SetAsString("T");
             s.Campo("ID_CONTRATO_CAMBIO")->SetAsInteger(5);
         }, nullptr, TTipoAviso::Erro, ""},
    };
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 1}, {"TIPO", "FO"}});
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 2}, {"TIPO", "XX"}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 70}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 100}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 71}, {"ID_TIPO_CONTRATO", 1}, {"CODIGO_FORNECEDOR", 103}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 72}, {"ID_TIPO_CONTRATO", 1}});
    t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", 73}, {"ID_TIPO_CONTRATO", 2}, {"CODIGO_FORNECEDOR", 100}});
    // Enrolment 801 in company 1's course, 802 in company 2's, 803 with nobody paying for it.
    for (auto [curso, empresa] : {std::pair{1, 1}, {2, 2}}) {
        t.Insert("KORVA_ACAD.CURSO", {{"ID_CURSO", curso}, {"CODIGO_EMPRESA", empresa}});
        t.Insert("KORVA_ACAD.SERIE", {{"ID_SERIE", 10 + curso}, {"ID_CURSO", curso}});
    }
    t.Insert("KORVA_ACAD.MATRICULA", {{"ID_MATRICULA", 801}, {"ID_SERIE", 11}, {"ID_PESSOA_CONTRATANTE", 5}});
    t.Insert("KORVA_ACAD.MATRICULA", {{"ID_MATRICULA", 802}, {"ID_SERIE", 12}, {"ID_PESSOA_CONTRATANTE", 6}});
    t.Insert("KORVA_ACAD.MATRICULA", {{"ID_MATRICULA", 803}, {"ID_SERIE", 11}});
    for (const CasoChecagem& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query& q = Completo();
        c.prepara(*this);
        const auto r = Checa(q);
        if (!c.mensagem) {
            EXPECT_FALSE(r) << r->mensagem;
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensagem, c.mensagem);
            EXPECT_EQ(r->tipo, c.tipo);
            EXPECT_EQ(r->foco, c.foco);
        }
        lista.reset();
    }
}

// A species code that names no species fails as its missing key's conversion, before the
// permission message.
TEST_F(TituloPagar, EspecieInexistenteEErroDeConversao) {
    for (const char* codigo : {"XYZ", ""}) {
        SCOPED_TRACE(codigo);
        db::Query& q = Completo();
        Campo("CODIGO_ESPECIE")->SetAsString(codigo);
        EXPECT_THROW(Checa(q), core::EConvertError);
        lista.reset();
    }
}

// N = 5: today and the five days before are accepted for a new "Outras Despesas" title,
// on a 31-day and on a 30-day month; another origin or a title being changed is not held.
TEST_F(TituloPagar, JanelaDaEmissaoDeOutrasDespesas) {
    t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$dias_emissao_titulo_avulso"}, {"VALOR_N", 5}});
    t.Insert("KORVA_FIS.PARAMETRO_CONTABIL", {{"NOME", "p$a_outro_parametro"}, {"VALOR_N", 99}});
    struct Caso {
        core::TDateTime hoje, emissao;
        const char* origem;
        const char* mensagem;
    };
    const Caso casos[] = {
        {core::EncodeDate(2024, 3, 31), core::EncodeDate(2024, 3, 26), "D", nullptr},
        {core::EncodeDate(2024, 3, 31), core::EncodeDate(2024, 3, 25), "D",
         "Data de Emissão não permitida!\r Informe uma data entre 26/03/2024 e 31/03/2024"},
        {core::EncodeDate(2024, 5, 1), core::EncodeDate(2024, 4, 26), "D", nullptr},
        {core::EncodeDate(2024, 5, 1), core::EncodeDate(2024, 4, 25), "D",
         "Data de Emissão não permitida!\r Informe uma data entre 26/04/2024 e 01/05/2024"},
        {core::EncodeDate(2024, 5, 1), core::EncodeDate(2024, 5, 2), "D",
         "Data de Emissão não permitida!\r Informe uma data entre 26/04/2024 e 01/05/2024"},
        {core::EncodeDate(2024, 5, 1), core::EncodeDate(2024, 4, 1), "P", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(core::FormatDateTime("dd/mm/yyyy", c.emissao));
        db::Query& q = Completo();
        Campo("ORIGEM")->SetAsString(c.origem);
        Campo("DATA_EMISSAO")->SetAsDateTime(c.emissao);
        EXPECT_EQ(titulos::habilitarDataEmissao(q), std::string(c.origem) == "D");
        const auto r = Checa(q, c.hoje);
        if (!c.mensagem) {
            EXPECT_FALSE(r) << r->mensagem;
        } else {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mensagem, c.mensagem);
            EXPECT_EQ(r->tipo, TTipoAviso::Atencao);
        }
        lista.reset();
    }
    // A title being changed keeps whatever emission date it has.
    Titulo(40);
    Lista().AbreTitulos(40, 0);
    lista->Q_TituloPagar->Edit();
    EXPECT_FALSE(titulos::habilitarDataEmissao(*lista->Q_TituloPagar));
    EXPECT_FALSE(Checa(*lista->Q_TituloPagar, core::EncodeDate(2024, 5, 1)));
    // Without the parameter there is no window.
    lista.reset();
    t.Exec("DELETE FROM KORVA_FIS.PARAMETRO_CONTABIL WHERE NOME = 'p$dias_emissao_titulo_avulso'");
    db::Query& q = Completo();
    Campo("DATA_EMISSAO")->SetAsDateTime(core::EncodeDate(2020, 1, 1));
    EXPECT_FALSE(titulos::habilitarDataEmissao(q));
    EXPECT_FALSE(Checa(q));
}

// With cost lines and 30 days at the collecting place: 1 to 31 March is 30 days, 1 March
// to 1 April 31.
TEST_F(TituloPagar, VencimentoFuturoSoComLinhasDeCusto) {
    t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"DIAS_VENCIMENTO_FUTURO_PAGAR", 30}});
    struct Caso {
        core::TDateTime vencimento;
        bool custo;
        bool recusa;
    };
    for (const Caso& c : {Caso{core::EncodeDate(2024, 3, 31), true, false}, Caso{core::EncodeDate(2024, 4, 1), true, true},
                          Caso{core::EncodeDate(2024, 4, 1), false, false}}) {
        db::Query& q = Completo();
        Campo("DATA_EMISSAO")->SetAsDateTime(core::EncodeDate(2024, 3, 1));
        Campo("DATA_VENCIMENTO")->SetAsDateTime(c.vencimento);
        const auto r = Checa(q, Hoje(), c.custo);
        EXPECT_EQ(r.has_value(), c.recusa);
        if (r) {
            EXPECT_EQ(r->mensagem, "Data vencimento maior que 30 dias!");
            EXPECT_EQ(r->tipo, TTipoAviso::Informacao);
        }
        lista.reset();
    }
}

// The rebate is what the rebate occurrences say, typed as the clerk types them: 30 + 12,50, not the other occurrence's 99.
TEST_F(TituloPagar, AbatimentoSegueAsOcorrencias) {
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 1}, {"TIPO_COMPLEMENTO", "N"}, {"CAMPO_MODIFICACAO", "A"},
                                            {"TIPO_MODIFICACAO", "A"}, {"ATUALIZA_TITULO", 1}});
    // Each differs from a rebate occurrence in one flag.
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 2}, {"TIPO_COMPLEMENTO", "N"}, {"CAMPO_MODIFICACAO", "A"},
                                            {"TIPO_MODIFICACAO", "A"}, {"ATUALIZA_TITULO", 0}});
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 3}, {"TIPO_COMPLEMENTO", "N"}, {"CAMPO_MODIFICACAO", "V"},
                                            {"TIPO_MODIFICACAO", "A"}, {"ATUALIZA_TITULO", 1}});
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 4}, {"TIPO_COMPLEMENTO", "N"}, {"CAMPO_MODIFICACAO", "A"},
                                            {"TIPO_MODIFICACAO", "S"}, {"ATUALIZA_TITULO", 1}});
    t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 5}, {"TIPO_COMPLEMENTO", "T"}, {"CAMPO_MODIFICACAO", "A"},
                                            {"TIPO_MODIFICACAO", "A"}, {"ATUALIZA_TITULO", 1}});
    db::Query& q = Completo();
    Campo("ABATIMENTO")->SetAsFloat(50);
    EXPECT_FALSE(Checa(q));
    EXPECT_DOUBLE_EQ(Campo("ABATIMENTO")->AsFloat(), 0);  // no rebate occurrences: 0
    const std::int64_t chave = Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    int id = 1;
    for (auto [ocorrencia, complemento] : std::vector<std::pair<int, const char*>>{
             {1, "30"}, {1, "12,5"}, {2, "99"}, {3, "99"}, {4, "99"}, {5, "99"}, {1, nullptr}})
        t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA",
                 {{"ID_HISTORICO_OCORRENCIA", id++}, {"SEQUENCIAL_TITULO_PAGAR", chave}, {"ID_OCORRENCIA_PAGAR", ocorrencia},
                  {"COMPLEMENTO", complemento ? db::Value(complemento) : db::Value()}});
    EXPECT_FALSE(Checa(q));
    EXPECT_DOUBLE_EQ(Campo("ABATIMENTO")->AsFloat(), 42.5);
}

// The favoured party's account is the supplier's account for it; 0 clears it; an approved
// title's favoured party cannot change, but may be cleared.
TEST_F(TituloPagar, FavorecidoEContaDoFavorecido) {
    // Supplier 104 registered favoured party 103 too, under a lower key: not supplier 100's.
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", 0}, {"ID_ENTIDADE", 1040}, {"ID_ENTIDADE_FAVORECIDO", 1030},
              {"CODIGO_BANCO", 1}, {"AGENCIA", "1"}, {"CONTA", "1"}});
    db::Query& q = Completo();
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(103);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 2);
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(100);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(Campo("ID_CONTA_CORRENTE_ENTIDADE")->AsInteger(), 1);
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(102);  // no account of supplier 100 for 102
    EXPECT_FALSE(Checa(q));
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(0);
    Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetAsInteger(2);
    EXPECT_FALSE(Checa(q));
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    lista.reset();

    Titulo(41, "CODIGO_FAVORECIDO = 100, ID_CONTA_CORRENTE_ENTIDADE = 1");
    Lista().AbreTitulos(41, 0);
    lista->Q_TituloPagar->Edit();
    // Approved after the list was read: the table says so.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 41");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(103);
    auto r = Checa(*lista->Q_TituloPagar);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mensagem, "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça "
                           "o processo de aprovação!");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(100);  // the same party: no change
    EXPECT_FALSE(Checa(*lista->Q_TituloPagar));
    Campo("CODIGO_FAVORECIDO")->Clear();
    EXPECT_FALSE(Checa(*lista->Q_TituloPagar));
    EXPECT_TRUE(Campo("ID_CONTA_CORRENTE_ENTIDADE")->IsNull());
    // A pending title changes its favoured party freely.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_PAGAR = 41");
    Campo("CODIGO_FAVORECIDO")->SetAsInteger(103);
    EXPECT_FALSE(Checa(*lista->Q_TituloPagar));
}

TEST_F(TituloPagar, DerivadosDoPost) {
    db::Query& q = Completo();
    Campo("MODALIDADE_PAGAMENTO")->SetAsString("");
    Campo("DESC_TIPO_DESCONTO")->SetAsString("$");
    Campo("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(99);
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(Campo("MODALIDADE_PAGAMENTO")->AsString(), "00");
    EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), "V");
    EXPECT_EQ(Campo("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 10);  // the key of the code DUP
    Campo("DESC_TIPO_DESCONTO")->SetAsString("%");
    EXPECT_FALSE(Checa(q));
    EXPECT_EQ(Campo("TIPO_DESCONTO")->AsString(), "P");
}

// ---- visibility ---------------------------------------------------------------------------

TEST_F(TituloPagar, SoOQueOUsuarioPodeVerEstaNaLista) {
    Titulo(1);                                                  // own, company 1
    Titulo(2, "USUARIO_CRIACAO = 'OUTRO'");                     // another user's
    Titulo(3, "SEQUENCIAL_ESPECIE_TITULO = 12");                // species not granted
    Titulo(4, "CODIGO_EMPRESA = 3");                            // company not permitted
    Titulo(5, "CODIGO_EMPRESA = 2, CODIGO_EMPRESA_LOCAL = 2");  // own, company 2
    Titulo(6, "CODIGO_EMPRESA_LOCAL = 3");                      // collecting place not permitted
    Titulo(7, "USUARIO_CRIACAO = ' " + usuario + " '");         // own, written with blanks
    // NP is another user's species, not this one's.
    t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 12}, {"USUARIO", "OUTRO"}});
    struct Caso {
        const char* nome;
        const char* visualizar;  // the employee row's right; nullptr: no row
        std::int64_t chave, empresa;
        std::set<std::int64_t> vistos;
    };
    const Caso casos[] = {
        {"todos os permitidos", "1", 0, 0, {1, 2, 5, 7}},
        {"só os próprios", "0", 0, 0, {1, 5, 7}},
        {"direito vazio", "NULL", 0, 0, {1, 5, 7}},
        {"sem funcionário", nullptr, 0, 0, {1, 5, 7}},
        {"uma empresa", "1", 0, 2, {5}},
        {"uma chave", "1", 2, 0, {2}},
        {"chave de outro usuário", "0", 2, 0, {}},
        {"chave de espécie não concedida", "1", 3, 0, {}},
        {"chave de empresa não permitida", "1", 4, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
        // Another employee who sees everything, read first were the user not named.
        t.Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) "
               "VALUES (0, 'OUTRO', 1)");
        if (c.visualizar)
            t.Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (1, '" +
                   t.Scalar("SELECT USER FROM DUAL").Text() + "', " + c.visualizar + ")");
        Lista().AbreTitulos(c.chave, c.empresa);
        std::set<std::int64_t> vistos;
        for (db::Query* q = lista->Q_TituloPagar; !q->Eof(); q->Next())
            vistos.insert(q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger());
        EXPECT_EQ(vistos, c.vistos);
        lista.reset();
    }
    // The company list: the permitted companies by code, "<Todas>" last.
    Lista().AbreTitulos(1, 0);
    std::vector<std::string> empresas;
    for (db::Query* q = lista->Q_Empresa; !q->Eof(); q->Next()) empresas.push_back(q->FieldByName("RAZAO_SOCIAL")->AsString());
    EXPECT_EQ(empresas, (std::vector<std::string>{"(01) FRIGORIFICO UM", "(02) FILIAL DOIS", "<Todas>"}));
}

// Saving a change writes that title only.
TEST_F(TituloPagar, AlteracaoGravaSoOTitulo) {
    Titulo(1);
    Titulo(2);
    Lista().AbreTitulos(1, 0);
    db::Query* q = lista->Q_TituloPagar;
    q->Edit();
    Campo("VALOR")->SetAsFloat(900);
    Campo("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("CARNES SUL LTDA");
    q->Post();
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "900");
    EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"), "1000");
}

struct CasoAlteracao {
    int aprovacoes, vistos, altera;
    bool pode;
};

TEST_F(TituloPagar, TituloEmAprovacaoSoSeAlteraComOParametro) {
    Titulo(1);
    const CasoAlteracao casos[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false},
                                   {1, 1, 1, true}, {0, 1, 1, true},  {0, 0, 1, true}};
    int id = 1;
    for (const CasoAlteracao& c : casos) {
        SCOPED_TRACE(std::to_string(c.aprovacoes) + "/" + std::to_string(c.vistos) + "/" + std::to_string(c.altera));
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_APROVACAO");
        for (int i = 0; i < c.aprovacoes; ++i)
            t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO",
                     {{"ID_TITULO_PAGAR_APROVACAO", id++}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"TIPO", "A"}});
        for (int i = 0; i < c.vistos; ++i)
            t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO",
                     {{"ID_TITULO_PAGAR_APROVACAO", id++}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"TIPO", "V"}});
        t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
        t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"ALTERA_TITULO_PAGAR", c.altera}});
        Lista().AbreTitulos(1, 0);
        EXPECT_EQ(titulos::PodeAlterar(*lista->Q_TituloPagar, lista->AlteraTituloPagar(1)), c.pode);
        lista.reset();
    }
}

// ---- computed columns and what the editor shows ------------------------------------------

// A foreign title: 100.00 US$ at 4.9512 on the server's day is 495.12; a national one
// paid 300.00 of 1000.00, due two days ago with a fine of 20.00 and 1.50 a day, is open
// for 700.00 and updated to 700.00 + 20.00 + 2 x 1.50 = 723.00.
TEST_F(TituloPagar, ColunasCalculadasDaLista) {
    Titulo(1, "CODIGO_INDICE = 2, VALOR = 100");
    Titulo(2, "MULTA = 20, MORA_DIARIA = 1.5, DATA_VENCIMENTO = TO_DATE('11/03/2024', 'DD/MM/YYYY')");
    t.Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR) "
           "VALUES (1, 2, TO_DATE('05/03/2024', 'DD/MM/YYYY'), 300)");
    // Paid after the day asked for: not yet paid on it.
    t.Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO, VALOR) "
           "VALUES (2, 2, TO_DATE('20/03/2024', 'DD/MM/YYYY'), 50)");
    t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO", {{"ID_TITULO_PAGAR_APROVACAO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                  {"TIPO", "V"}, {"USUARIO", "ANA"},
                                                  {"DATA", core::EncodeDateTime(2024, 3, 2, 9, 30, 0)}});
    t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO", {{"ID_TITULO_PAGAR_APROVACAO", 2}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                  {"TIPO", "V"}, {"USUARIO", "BIA"},
                                                  {"DATA", core::EncodeDateTime(2024, 3, 4, 8, 0, 0)}});
    Lista().AbreTitulos(1, 0);
    EXPECT_DOUBLE_EQ(Campo("VALOR_TITULO")->AsFloat(), 495.12);
    EXPECT_DOUBLE_EQ(Campo("COTACAO_HOJE")->AsFloat(), 4.9512);
    EXPECT_EQ(Campo("CIFRA")->AsString(), "US$");
    lista.reset();
    Lista().AbreTitulos(2, 0);
    EXPECT_DOUBLE_EQ(Campo("VALOR_TITULO")->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(Campo("VALOR_ABERTO")->AsFloat(), 700);
    EXPECT_DOUBLE_EQ(Campo("VALOR_ATUALIZADO")->AsFloat(), 723);
    EXPECT_DOUBLE_EQ(Campo("VALOR_LIQUIDO")->AsFloat(), 723);
    EXPECT_EQ(Campo("SITUACAO")->AsString(), "Pendente");
    EXPECT_EQ(Campo("EXISTE_VISTO")->AsInteger(), 2);
    EXPECT_EQ(Campo("EXISTE_APROVACAO")->AsInteger(), 0);
    EXPECT_EQ(Campo("USUARIO_VISTO")->AsString(), "BIA");
    EXPECT_EQ(Campo("DATA_VISTO")->AsString(), "04/03/2024 08:00:00");
    EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "CARNES SUL LTDA");
    EXPECT_EQ(Campo("DESC_TIPO_DESCONTO")->AsString(), "%");
}

// Every title once, each with its own joined and computed columns: exchange contracts,
// approvals and vistos, the favoured account, the customer of a goods return.
TEST_F(TituloPagar, ColunasDeCadaTituloNaListaInteira) {
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "MERCADO OITO"}, {"CGC", "99888777000166"},
                                   {"TIPO_PESSOA", "J"}});
    // Favoured 103's account without its own person type: its supplier row's counts.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = NULL WHERE ID_CONTA_CORRENTE_ENTIDADE = 2");
    Titulo(1, "CODIGO_INDICE = 2, VALOR = 100, ORIGEM = 'T', CODIGO_BANCO = 341");
    Titulo(2, "CODIGO_FAVORECIDO = 103, ID_CONTA_CORRENTE_ENTIDADE = 2");
    Titulo(3, "CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 7, CODIGO_EMPRESA = 2, CODIGO_EMPRESA_LOCAL = 2, "
              "SEQUENCIAL_ESPECIE_TITULO = 11");
    Titulo(4, "CODIGO_FAVORECIDO = 100, ID_CONTA_CORRENTE_ENTIDADE = 1, CODIGO_INDICE = 2, ORIGEM = 'D'");
    Titulo(5, "ORIGEM = 'T'");
    for (auto [id, titulo, valor] : std::vector<std::tuple<int, int, double>>{{1, 5, 6.1}, {2, 1, 5.5}, {3, 1, 5.9}})
        t.Insert("KORVA_FIN.CONTRATO_CAMBIO",
                 {{"ID_CONTRATO_CAMBIO", id}, {"SEQUENCIAL_TITULO_PAGAR", titulo}, {"VALOR_CAMBIO", valor}});
    struct Marca {
        int titulo;
        const char* tipo;
        const char* usuario;
        int dia, hora;
    };
    int id = 1;
    // Other titles' marks at the same moments as title 2's latest, under later names.
    for (const Marca& m : {Marca{2, "V", "BIA", 2, 9}, Marca{2, "V", "ANA", 4, 8}, Marca{2, "A", "ZED", 4, 9},
                           Marca{2, "A", "ABE", 5, 10}, Marca{3, "V", "DAN", 6, 11}, Marca{3, "A", "ZOE", 5, 10},
                           Marca{4, "A", "EVA", 1, 8}, Marca{4, "V", "FIA", 4, 8}, Marca{4, "A", "ZAC", 4, 8},
                           // A visto and an approval at one moment: each column keeps its own kind.
                           Marca{5, "V", "ZUL", 7, 9}, Marca{5, "A", "ABA", 7, 9}})
        t.Insert("KORVA_FIN.TITULO_PAGAR_APROVACAO",
                 {{"ID_TITULO_PAGAR_APROVACAO", id++}, {"SEQUENCIAL_TITULO_PAGAR", m.titulo}, {"TIPO", m.tipo},
                  {"USUARIO", m.usuario}, {"DATA", core::EncodeDateTime(2024, 3, m.dia, m.hora, 0, 0)}});
    Lista().AbreTitulos(0, 0);
    std::map<std::int64_t, std::map<std::string, std::string>> linhas;
    const char* colunas[] = {"VALOR_CAMBIO", "VALOR_TITULO", "VALOR_ATUALIZADO", "CONTRATO_CAMBIO", "NOME_BANCO", "USUARIO_VISTO",
                             "DATA_VISTO", "USUARIO_APROVACAO", "DATA_APROVACAO", "EXISTE_VISTO", "EXISTE_APROVACAO",
                             "RAZAO_SOCIAL_FORNECEDOR", "CGC_FORNECEDOR", "TIPO_PESSOA_FORNECEDOR",
                             "CODIGO_CLIENTE_FORNECEDOR", "RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                             "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV", "TIPO_PESSOA_FAVORECIDO_CCE",
                             "CODIGO_ESPECIE", "RAZAO_SOCIAL_EMPRESA", "RAZAO_SOCIAL_LOCAL"};
    int n = 0;
    for (db::Query* q = lista->Q_TituloPagar; !q->Eof(); q->Next(), ++n)
        for (const char* c : colunas)
            linhas[q->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger()][c] =
                q->FieldByName(c)->IsNull() ? "<nulo>" : q->FieldByName(c)->AsString();
    EXPECT_EQ(n, 5);
    auto v = [&](std::int64_t t, const char* c) { return linhas[t][c]; };
    // The contract's rate for a contract title with an exchange contract, else the day's.
    EXPECT_EQ(v(1, "VALOR_CAMBIO"), "5,5");
    EXPECT_EQ(v(4, "VALOR_CAMBIO"), "4,9512");
    EXPECT_EQ(v(1, "VALOR_TITULO"), "495,12");
    // Foreign: what is not yet paid, at the day's rate; national: the package's updated value.
    EXPECT_EQ(v(1, "VALOR_ATUALIZADO"), "495,12");
    EXPECT_EQ(v(2, "VALOR_ATUALIZADO"), "1000");
    EXPECT_EQ(v(1, "CONTRATO_CAMBIO"), "2");
    EXPECT_EQ(v(2, "CONTRATO_CAMBIO"), "0");
    EXPECT_EQ(v(1, "NOME_BANCO"), "ITAU");
    EXPECT_EQ(v(2, "NOME_BANCO"), "<nulo>");
    // The latest visto and approval of each title, and how many.
    EXPECT_EQ(v(2, "USUARIO_VISTO"), "ANA");
    EXPECT_EQ(v(2, "DATA_VISTO"), "04/03/2024 08:00:00");
    EXPECT_EQ(v(2, "USUARIO_APROVACAO"), "ABE");
    EXPECT_EQ(v(2, "DATA_APROVACAO"), "05/03/2024 10:00:00");
    EXPECT_EQ(v(2, "EXISTE_VISTO"), "2");
    EXPECT_EQ(v(2, "EXISTE_APROVACAO"), "2");
    EXPECT_EQ(v(3, "USUARIO_VISTO"), "DAN");
    EXPECT_EQ(v(3, "EXISTE_APROVACAO"), "1");
    EXPECT_EQ(v(3, "USUARIO_APROVACAO"), "ZOE");
    EXPECT_EQ(v(3, "DATA_APROVACAO"), "05/03/2024 10:00:00");  // its visto came later
    EXPECT_EQ(v(1, "USUARIO_APROVACAO"), "<nulo>");
    EXPECT_EQ(v(4, "USUARIO_APROVACAO"), "ZAC");
    EXPECT_EQ(v(4, "USUARIO_VISTO"), "FIA");
    EXPECT_EQ(v(5, "USUARIO_APROVACAO"), "ABA");
    EXPECT_EQ(v(5, "USUARIO_VISTO"), "ZUL");
    EXPECT_EQ(v(1, "EXISTE_VISTO"), "0");
    // A goods return's customer in the supplier's place.
    EXPECT_EQ(v(3, "RAZAO_SOCIAL_FORNECEDOR"), "MERCADO SETE");
    EXPECT_EQ(v(3, "CGC_FORNECEDOR"), "11222333000181");
    EXPECT_EQ(v(3, "TIPO_PESSOA_FORNECEDOR"), "J");
    EXPECT_EQ(v(3, "CODIGO_CLIENTE_FORNECEDOR"), "7");
    EXPECT_EQ(v(2, "RAZAO_SOCIAL_FORNECEDOR"), "CARNES SUL LTDA");
    // The favoured party and its account.
    EXPECT_EQ(v(2, "RAZAO_FAVORECIDO"), "TRANSPORTES FAVORECIDA ME");
    EXPECT_EQ(v(2, "CGC_FAVORECIDO"), "12345678909");
    EXPECT_EQ(v(2, "BANCO_FAV"), "1-BANCO DO BRASIL");
    EXPECT_EQ(v(2, "CODIGO_AGENCIA_FAV"), "3064-X");
    EXPECT_EQ(v(2, "CONTA_CORRENTE_FAV"), "998877-1");
    EXPECT_EQ(v(2, "TIPO_PESSOA_FAVORECIDO_CCE"), "F");
    EXPECT_EQ(v(4, "BANCO_FAV"), "341-ITAU");
    EXPECT_EQ(v(4, "TIPO_PESSOA_FAVORECIDO_CCE"), "J");
    EXPECT_EQ(v(1, "BANCO_FAV"), "<nulo>");
    EXPECT_EQ(v(3, "CODIGO_ESPECIE"), "TIT");
    EXPECT_EQ(v(3, "RAZAO_SOCIAL_EMPRESA"), "FILIAL DOIS");
    EXPECT_EQ(v(3, "RAZAO_SOCIAL_LOCAL"), "FILIAL DOIS");
    EXPECT_EQ(v(2, "RAZAO_SOCIAL_LOCAL"), "FRIGORIFICO UM");
}

// Entering edit takes the approval and the due date as the table holds them now.
TEST_F(TituloPagar, AoEditarReleAprovacaoEVencimento) {
    Titulo(1);
    Lista().AbreTitulos(1, 0);
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'V', "
           "DATA_VENCIMENTO = TO_DATE('15/04/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    lista->Q_TituloPagar->Edit();
    EXPECT_EQ(Campo("SITUACAO_APROVACAO")->AsString(), "V");
    EXPECT_EQ(Campo("SITUACAO")->AsString(), "Vistado");
    EXPECT_EQ(Campo("DATA_VENCIMENTO")->AsDateTime(), core::EncodeDate(2024, 4, 15));
    EXPECT_EQ(Campo("VALOR_LIQUIDO")->DisplayFormat(), "##,###,##0.00");
}

// A purchase invoice's title is issued on the invoice's entry date, not on the day it is typed.
TEST_F(TituloPagar, TituloDaNotaEmitidoNaEntradaDaNota) {
    titulos::TContextoTituloPagar contexto = DaNota(100);
    contexto.nota->entrada = core::EncodeDate(2024, 3, 4);
    Novo(contexto);
    EXPECT_EQ(Campo("DATA_EMISSAO")->AsDateTime(), core::EncodeDate(2024, 3, 4));
}

}  // namespace
