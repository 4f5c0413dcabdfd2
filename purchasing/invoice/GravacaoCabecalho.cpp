#include "purchasing/invoice/GravacaoCabecalho.h"

#include <cmath>
#include <memory>
#include <set>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ConsultaVinculada.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/invoice/GravacaoCabecalho.sql.h"
#include "purchasing/invoice/Recusas.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace compras {

namespace {

// ---- the refusals: one box of its kind (Recusas.h), then the silent abort ----
[[noreturn]] void CaixaAdvertencia(const std::string& texto) {
    ui::Application->MessageBox(texto, ".:: Advertência ::.", ui::MB_ICONWARNING);
    core::Abort();
}

// ---- the row ----
struct LinhaCabecalho {
    db::Query* q;
    db::Field* F(const char* nome) const { return q->FieldByName(nome); }
    std::string S(const char* nome) const { return F(nome)->AsString(); }
    double D(const char* nome) const { return F(nome)->AsFloat(); }
    std::int64_t I(const char* nome) const { return F(nome)->AsInteger(); }
    bool Nulo(const char* nome) const { return F(nome)->IsNull(); }
    bool Vazio(const char* nome) const { return core::Trim(S(nome)).empty(); }
    bool Inserindo() const { return q->State() == db::DataSetState::Insert; }
    bool Editando() const { return q->State() == db::DataSetState::Edit; }
};

std::unique_ptr<db::Query> AbreComChaves(const std::vector<std::string>& texto,
                                         std::initializer_list<std::pair<const char*, db::Value>> binds) {
    auto q = NovaQuery(texto);
    for (const auto& [nome, valor] : binds) {
        db::Param* p = q->ParamByName(nome);
        if (valor.IsText()) p->SetAsString(valor.Text());
        else p->SetValue(valor);
        // Every number bound here is a key or a document number: whole, never a double.
        if (valor.IsNull() || valor.IsInteger()) p->SetDataType(db::FieldType::Integer);
    }
    q->Open();
    return q;
}

db::Value ValorDaLinha(const LinhaCabecalho& l, const char* nome) { return l.F(nome)->Value(); }
// A key as read back: whole, from an integer or from a NUMBER the engine gave as a double.
std::int64_t ChaveDe(const db::Value& v) {
    return v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(std::llround(v.Float())) : 0;
}
std::string TextoDe(const db::Value& v) { return v.IsText() ? v.Text() : ""; }

// ---- the steps, in their order ----

void ImportacaoApi(const LinhaCabecalho& l) {
    if (!l.Nulo("IMPORTACAO_BRIVALTO_API"))
        Erro("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
             "cadastro de Manutenção Nota Entrada! ");
}

void ChaveRecusadaSefaz(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    const std::string erro = core::Trim(c.erroChaveAcessoSefaz);
    if ((erro == "CANCELADA" || erro == "NÃO LOCALIZADA") && !l.Vazio("CHAVE_ACESSO_NFE"))
        Erro("Não é permitido gravar essa Nota com a Chave de acesso " + l.S("CHAVE_ACESSO_NFE") +
             " pois ela se encontra com a situação " + c.erroChaveAcessoSefaz +
             ", na SEFAZ! Por favor,verifique! ");
}

void SerieProdutorRural(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (c.nfeProdutorRural != 1 || l.Vazio("SERIE")) return;
    // A series that is not a number is the error window's, as any other raised error.
    const double serie = core::StrToFloat(core::Trim(l.S("SERIE")));
    if (serie < 920 || serie > 969)
        Erro("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
             "configuração nos Parametros Comerciais, aba Faturamento!");
}

void ParteInformada(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (ImportacaoAutomatica) return;
    if (l.S(c.campoParte.c_str()).empty())
        Erro("Informe o " + c.rotuloParte + " para prosseguir com o cadastro da Nota de Entrada");
}

void QuaseDuplicada(const LinhaCabecalho& l) {
    const bool semFornecedor = l.Nulo("CODIGO_FORNECEDOR");
    auto q = AbreComChaves(
        GravacaoCabecalho_sql::Q_QuaseDuplicada,
        {{"CODIGO_EMPRESA", ValorDaLinha(l, "CODIGO_EMPRESA")},
         {"TIPO_PARTE", vinculos::Texto(semFornecedor ? "c" : "f")},
         {"PARTE", semFornecedor ? ValorDaLinha(l, "CODIGO_CLIENTE") : ValorDaLinha(l, "CODIGO_FORNECEDOR")},
         {"NOTA_ENTRADA", db::Value(l.Nulo("NOTA_ENTRADA") ? std::int64_t{0} : l.I("NOTA_ENTRADA"))},
         {"SERIE", vinculos::Texto(l.S("SERIE"))},
         {"ESPECIE", vinculos::Texto(core::UpperCase(l.S("ESPECIE")))},
         {"ORIGEM", vinculos::Texto(l.S("ORIGEM"))},
         {"SEQUENCIAL_NOTA_ENTRADA", ValorDaLinha(l, "SEQUENCIAL_NOTA_ENTRADA")},
         {"ID_PROPRIEDADE_RURAL", ValorDaLinha(l, "ID_PROPRIEDADE_RURAL")}});
    if (q->FieldByName("QTDE")->AsFloat() > 0 &&
        ui::MessageDlg("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres em "
                       "maiúsculo ou minúsculo no campo \"Espécie\".\rDeseja realmente gravar essa Nota Fiscal?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        core::Abort();
}

void EntidadesInativas(const LinhaCabecalho& l) {
    struct Entidade {
        const char* codigo;
        const char* nome;
        const std::vector<std::string>& consulta;
        const char* erro;
    };
    static const Entidade entidades[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", GravacaoCabecalho_sql::Q_EntidadeFornecedor,
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", GravacaoCabecalho_sql::Q_EntidadeCliente,
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", GravacaoCabecalho_sql::Q_EntidadeTransportadora,
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", GravacaoCabecalho_sql::Q_EntidadeFuncionario,
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Entidade& e : entidades) {
        if (l.Nulo(e.codigo) || l.I(e.codigo) == 0 || l.Vazio(e.nome)) continue;
        auto q = AbreComChaves(e.consulta, {{"CODIGO", ValorDaLinha(l, e.codigo)}});
        const std::int64_t id = q->IsEmpty() ? 0 : q->FieldByName("ID_ENTIDADE")->AsInteger();
        if (EntidadeAtiva(id) != 1) Erro(e.erro);
    }
}

void ModeloDocumento(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (c.notaFechada || !l.Vazio("CODIGO_MODELO_DOCUMENTO")) return;
    ui::MessageDlg("É necessário informar o Modelo do Documento na Aba Dados! ", ui::mtError, {ui::mbOK});
    if (c.mostraPaginaItens) c.mostraPaginaItens();
    if (c.formularioVisivel && c.foca) c.foca("DBEdtModeloDocumento");
    core::Abort();
}

void CategoriaDaNota(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l, db::Query& cat) {
    if (cat.IsEmpty()) return;
    if (cat.FieldByName("DEVOLUCAO")->AsInteger() != 1) {
        auto f =
            AbreComChaves(GravacaoCabecalho_sql::Q_FornecedorAtivo, {{"cgc", ValorDaLinha(l, "CODIGO_FORNECEDOR")}});
        if (!f->IsEmpty() && !f->FieldByName("FORMA_CALCULO_DIFAL")->AsString().empty())
            l.F("FORMA_CALCULO_DIFAL")->SetAsString(f->FieldByName("FORMA_CALCULO_DIFAL")->AsString());
        if (f->IsEmpty()) {
            ui::MessageDlg("Fornecedor inexistente ou inativo!", ui::mtError, {ui::mbOK});
            if (c.formularioVisivel && c.foca) c.foca("DBEdit1");
            core::Abort();
        }
    }
    if (cat.FieldByName("ATIVA")->AsInteger() == 0 && l.Inserindo()) Erro("Categoria informada não está ativa!");
}

struct Documentos {
    std::string parte, empresa;
};

Documentos DocumentosDaChave(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    Documentos d;
    // A rural property's own document belongs to the property records, not kept here: the
    // party's is used for it too.
    d.parte = !l.Nulo("CODIGO_FORNECEDOR") ? l.S("CGC_FORNECEDOR") : l.S("CGC_CLIENTE");
    auto e = AbreComChaves(GravacaoCabecalho_sql::Q_DocumentoEmpresa,
                           {{"codigo_empresa", db::Value(std::int64_t{c.empresaPosicionada})}});
    if (!e->IsEmpty()) d.empresa = e->FieldByName("CGC")->AsString();
    return d;
}

void Divergiu(const TContextoGravacaoCabecalho& c) {
    if (c.encontrouDivergencia) *c.encontrouDivergencia = true;
}

void ChaveDeAcesso(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l, const Documentos& docs) {
    if (!ExigeChaveAcesso(c.nota, c.chaveHabilitada)) {
        l.F("CHAVE_ACESSO_NFE")->Clear();
        return;
    }
    auto focaChave = [&] {
        if (c.formularioVisivel && c.foca) c.foca("DBEdit_ChaveAcessoNFe");
    };
    if (l.Vazio("CHAVE_ACESSO_NFE")) {
        Divergiu(c);
        ui::MessageDlg("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!", ui::mtWarning,
                       {ui::mbOK});
        focaChave();
        core::Abort();
    }
    double serie = 0;
    if (!core::TryStrToFloat(core::Trim(l.S("SERIE")), serie)) {
        ui::MessageDlg("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!",
                       ui::mtWarning, {ui::mbOK});
        Divergiu(c);
        if (c.formularioVisivel && c.foca) c.foca("DBEdit3");
        core::Abort();
    }
    const std::string uf = l.S("UF_CLIENTE_FORNECEDOR");
    auto e = AbreComChaves(GravacaoCabecalho_sql::Q_Estado, {{"uf", vinculos::Texto(uf)}});
    if (e->IsEmpty()) {
        Divergiu(c);
        Aviso("Estado (" + uf +
              ") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor Verifique o "
              "Cadastro!");
    }
    const std::int64_t orgao = e->FieldByName("codigo_orgao_sefaz")->AsInteger();
    if (orgao == 0) {
        Divergiu(c);
        Aviso("É Necessário informar o Código do Orgão Sefaz para o Estado " + uf +
              ", Esse Código deve ser informado no Cadastro de estado!");
    }
    std::string mensagens;
    const std::string m =
        ValidaChaveAcesso(l.S("CHAVE_ACESSO_NFE"), orgao, docs.parte, mensagens, docs.empresa,
                          static_cast<int>(l.I("NOTA_ENTRADA")), static_cast<int>(serie),
                          static_cast<int>(core::StrToIntDef(l.S("CODIGO_MODELO_DOCUMENTO"), 0)),
                          l.F("DATA_EMISSAO")->AsDateTime());
    if (m.empty()) return;
    ui::MessageDlg(m, ui::mtWarning, {ui::mbOK});
    Divergiu(c);
    // Advisory while the form is hidden, as in an import: the save goes on.
    if (!c.formularioVisivel) return;
    focaChave();
    core::Abort();
}

void AutoComplemento(const LinhaCabecalho& l) {
    if (l.Nulo("NOTA_COMPLEMENTO") || l.I("NOTA_COMPLEMENTO") != l.I("NOTA_ENTRADA") ||
        l.S("SERIE") != l.S("SERIE_COMPLEMENTO"))
        return;
    CaixaAdvertencia("O N° da NF(" + l.S("NOTA_ENTRADA") + "/" + l.S("SERIE") + ")" +
                     " não pode ser igual ao N° da NF Complementar(" + l.S("NOTA_COMPLEMENTO") + "/" +
                     l.S("SERIE_COMPLEMENTO") + ")");
}

void OrdensEmitidasDepois(const LinhaCabecalho& l, db::Query& cat) {
    if (cat.IsEmpty() || cat.FieldByName("VALIDAR_EMISSAO_ORDEM_COMPRA")->AsInteger() != 1) return;
    auto q = NovaQuery(GravacaoCabecalho_sql::Q_OrdemEmitidaDepois);
    q->ParamByName("sequencial_nota")->SetAsInteger(l.I("SEQUENCIAL_NOTA_ENTRADA"));
    // A date, bound as one: the server compares it with the orders' dates.
    q->ParamByName("emissao_nota")->SetAsDateTime(l.F("DATA_EMISSAO")->AsDateTime());
    q->Open();
    if (!q->IsEmpty()) Erro("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !");
}

void OrigemDevolucaoNova(const LinhaCabecalho& l, db::Query& cat) {
    if (!l.Inserindo() || cat.IsEmpty() || cat.FieldByName("DEVOLUCAO")->AsInteger() != 1) return;
    l.F("ORIGEM")->SetAsString(cat.FieldByName("IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 1 ? "D" : "M");
}

bool PedeRecepcao(db::Query& cat) {
    return !cat.IsEmpty() && cat.FieldByName("SOLICITA_NUMERO_RECEPCAO")->AsInteger() == 1;
}

void RecepcaoDaCategoria(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l, db::Query& cat) {
    if (c.fluxoEntrada != "EN" || cat.IsEmpty() || cat.FieldByName("DEVOLUCAO")->AsInteger() == 1) return;
    TRetornoNFOrigem o;
    o.codigo_empresa = l.I("CODIGO_EMPRESA");
    o.sequencial_nota_entrada = l.I("SEQUENCIAL_NOTA_ENTRADA");
    o.Nota_Entrada = l.I("NOTA_ENTRADA");
    o.Serie = l.S("SERIE");
    o.Nota_Complemento = l.I("NOTA_COMPLEMENTO");
    o.Serie_Complemento = l.S("SERIE_COMPLEMENTO");
    o.cod_cli_for = l.I("CODIGO_FORNECEDOR");
    o.devolucao = static_cast<int>(cat.FieldByName("DEVOLUCAO")->AsInteger());
    if (cat.FieldByName("NOTA_COMPLEMENTO")->AsInteger() == 1) o = BuscaNFOrigem(o);
    auto r = AbreComChaves(GravacaoCabecalho_sql::Q_Recepcao, {{"nota_entrada", db::Value(o.Nota_Entrada)},
                                                               {"serie", vinculos::Texto(o.Serie)},
                                                               {"cod_cli_for", db::Value(o.cod_cli_for)}});
    const bool existe = !r->IsEmpty();
    if (cat.FieldByName("ATUALIZA_ESTOQUE_ENTRADA")->AsString() == "S") {
        if (existe && PedeRecepcao(cat) && l.Nulo("ID_RECEPCAO_PRODUTO"))
            Erro("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.");
    } else if (existe) {
        Erro("A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para esta "
             "nota.\rNão é possível gravar a nota.");
    }
}

void RecepcaoExigida(const LinhaCabecalho& l, db::Query& cat) {
    if (PedeRecepcao(cat) && l.Nulo("ID_RECEPCAO_PRODUTO"))
        Erro("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
             "nota.\rInforme uma Recepção!");
}

void DevolucaoComplementarSemOrigem(const LinhaCabecalho& l, db::Query& cat) {
    if (cat.IsEmpty() || cat.FieldByName("NOTA_COMPLEMENTO")->AsInteger() != 1 ||
        cat.FieldByName("DEVOLUCAO")->AsInteger() != 1)
        return;
    auto o = AbreComChaves(GravacaoCabecalho_sql::Q_OrigemDevolucao,
                           {{"NOTA_COMPLEMENTO", ValorDaLinha(l, "NOTA_COMPLEMENTO")},
                            {"SERIE_COMPLEMENTO", vinculos::Texto(l.S("SERIE_COMPLEMENTO"))},
                            {"CODIGO_CLIENTE", ValorDaLinha(l, "CODIGO_CLIENTE")}});
    const bool fecha = l.S("SITUACAO") == "F" && TextoDe(l.F("SITUACAO")->OldValue()) != "F";
    if (o->IsEmpty() && fecha)
        CaixaAdvertencia("A categoria Informada (" + cat.FieldByName("NOME_CATEGORIA")->AsString() +
                         ") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. " + "\r" +
                         "A NF informada (" + l.S("NOTA_COMPLEMENTO") + "-" + l.S("SERIE_COMPLEMENTO") +
                         ") não existe.");
}

void TravaNumeracaoPropria(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (c.utilizaNfe != 1 || c.tipoAmbiente != 1 || l.S("ORIGEM") != "D" || !l.Inserindo()) return;
    NovaQuery(GravacaoCabecalho_sql::Q_TravaTabelas)->ExecSQL();
}

void BoletimAlterado(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (!l.Editando() || !c.exibeMensagem) return;
    const db::Value antes = l.F("ID_BOLETIM_OCORRENCIA_DEV")->OldValue();
    const db::Value agora = l.F("ID_BOLETIM_OCORRENCIA_DEV")->Value();
    *c.exibeMensagem = antes.IsNull() != agora.IsNull() || (!agora.IsNull() && ChaveDe(antes) != ChaveDe(agora));
}

void NfeCancelada(const LinhaCabecalho& l) {
    auto q = AbreComChaves(GravacaoCabecalho_sql::Q_SituacaoNfe,
                           {{"SEQUENCIAL_NOTA_ENTRADA", ValorDaLinha(l, "SEQUENCIAL_NOTA_ENTRADA")}});
    if (q->FieldByName("SITUACAO")->AsString() == "C" && l.S("SITUACAO") != "C") l.F("SITUACAO")->SetAsString("C");
}

void NumeroProprio(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l, db::Query& cat) {
    if (!l.Inserindo() || l.F("IMPRIME_NOTA")->AsInteger() != 1) return;
    const char* tipo = !cat.IsEmpty() && cat.FieldByName("DEVOLUCAO")->AsInteger() == 1 ? "DS"
                       : c.nfeProdutorRural == 1                                         ? "NEP"
                                                                                         : "NE";
    auto q = AbreComChaves(GravacaoCabecalho_sql::Q_NumeroNFe, {{"CODIGO_EMPRESA", ValorDaLinha(l, "CODIGO_EMPRESA")},
                                                                {"TIPO_NOTA", vinculos::Texto(tipo)}});
    l.F("NOTA_ENTRADA")->SetValue(q->FieldByName("NUMERO_NOTA")->Value());
}

void OrdensCompraAnimais(const TContextoGravacaoCabecalho& c, db::Query& cat) {
    if (cat.IsEmpty() || cat.FieldByName("EXIGE_ORDEM_COMPRA_ANIMAIS")->AsInteger() != 1) return;
    const bool vazia = !c.ordensCompraAnimaisVazias || c.ordensCompraAnimaisVazias();
    if (vazia && c.validaOrdemCompraAnimais)
        Erro("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!");
}

void TotalNegativo(const LinhaCabecalho& l) {
    if (l.D("VALOR_TOTAL") < 0)
        Aviso("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
              "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
              "Negativo!");
}

void ContratoDespesa(const TContextoGravacaoCabecalho& c, const LinhaCabecalho& l) {
    if (c.contratoDespesa != 1 || l.Nulo("ID_CONTRATO")) return;
    if (l.F("VENCIMENTO_PARCELA")->AsDateTime() < l.F("DATA_ENTRADA")->AsDateTime())
        Erro("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título "
             "do contrato!");
}

// Returns the category's possui_recepcao_fisica.
int PermissaoCategoria(const LinhaCabecalho& l) {
    auto q = AbreComChaves(GravacaoCabecalho_sql::Q_PermissaoCategoria,
                           {{"SEQUENCIAL_CATEGORIA_ENTRADA", ValorDaLinha(l, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    if (q->IsEmpty()) Erro("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!");
    return static_cast<int>(q->FieldByName("POSSUI_RECEPCAO_FISICA")->AsInteger());
}

void DataRecepcaoFisica(const LinhaCabecalho& l, int possuiRecepcaoFisica) {
    if (possuiRecepcaoFisica != 1) return;
    auto r = AbreComChaves(GravacaoCabecalho_sql::Q_RecepcaoFisica,
                           {{"NOTA_ENTRADA", ValorDaLinha(l, "NOTA_ENTRADA")},
                            {"SERIE", vinculos::Texto(l.S("SERIE"))},
                            {"CODIGO_EMPRESA", ValorDaLinha(l, "CODIGO_EMPRESA")},
                            {"CODIGO_FORNECEDOR", ValorDaLinha(l, "CODIGO_FORNECEDOR")}});
    if (r->IsEmpty()) return;
    const core::TDateTime recepcao = r->FieldByName("DATA_RECEPCAO")->AsDateTime();
    if (core::DateOf(l.F("DATA_ENTRADA")->AsDateTime()) == core::DateOf(recepcao)) return;
    const std::string numero = r->FieldByName("ID_RECEPCAO_PRODUTO")->AsString();
    const std::string data = core::DateToStr(recepcao);
    if (l.F("DATA_EMISSAO")->AsDateTime() > recepcao)
        Aviso("Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está maior "
              "que a Data da Recepção Física das mercadorias! Recepção Física no. " +
              numero + " feita na data: " + data + "! Verifique!");
    if (ui::MessageDlg("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das mercadorias! "
                       "Recepção Física no. " +
                           numero + " feita na data: " + data +
                           "! Deseja atualizar a Data Entrada da Nota? (S/N)",
                       ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        core::Abort();
    l.F("DATA_ENTRADA")->SetAsDateTime(recepcao);
}

void MunicipiosFrete(const LinhaCabecalho& l) {
    const std::string modelo = l.S("CODIGO_MODELO_DOCUMENTO");
    if (modelo != "57" && modelo != "63" && modelo != "67") return;
    const bool confere = l.Inserindo() || (l.Editando() && TextoDe(l.F("SITUACAO")->OldValue()) != "F");
    if (!confere) return;
    if (l.Nulo("ORIGEM_FRETE"))
        Erro("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. Por "
             "favor, verifique!");
    if (l.Nulo("DESTINO_FRETE"))
        Erro("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. Por "
             "favor, verifique!");
}

}  // namespace

bool ExigeChaveAcesso(db::Query* nota, bool chaveHabilitada) {
    if (!chaveHabilitada) return false;
    db::Field* modelo = nota->FieldByName("ID_MODELO_DOCUMENTO_EFD");
    if (modelo->IsNull()) return false;
    auto q = AbreComChaves(GravacaoCabecalho_sql::Q_ModeloEletronico, {{"ID_MODELO_DOCUMENTO_EFD", modelo->Value()}});
    return !q->IsEmpty() && q->FieldByName("ELETRONICO")->AsInteger() == 1;
}

TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& NF) {
    TRetornoNFOrigem atual = NF;
    // The invoices already met: a chain that loops back stops at the last new one.
    std::set<std::int64_t> vistas{NF.sequencial_nota_entrada};
    auto q = NovaQuery(GravacaoCabecalho_sql::Q_BuscaNFOrigem);
    for (;;) {
        q->Close();
        q->ParamByName("codigo_empresa")->SetAsInteger(atual.codigo_empresa);
        q->ParamByName("nota_complemento")->SetAsInteger(atual.Nota_Complemento);
        q->ParamByName("serie_complemento")->SetAsString(atual.Serie_Complemento);
        q->ParamByName("cli_for")->SetAsInteger(atual.cod_cli_for);
        q->ParamByName("devolucao")->SetAsInteger(atual.devolucao);
        q->Open();
        if (q->IsEmpty()) return atual;
        const std::int64_t chave = q->FieldByName("sequencial_nota_entrada")->AsInteger();
        if (!vistas.insert(chave).second) return atual;
        atual.sequencial_nota_entrada = chave;
        atual.codigo_empresa = q->FieldByName("codigo_empresa")->AsInteger();
        atual.Nota_Entrada = q->FieldByName("nota_entrada")->AsInteger();
        atual.Serie = q->FieldByName("serie")->AsString();
        atual.Nota_Complemento = q->FieldByName("nota_complemento")->AsInteger();
        atual.Serie_Complemento = q->FieldByName("serie_complemento")->AsString();
        atual.cod_cli_for = q->FieldByName("cod_cli_for")->AsInteger();
        atual.devolucao = static_cast<int>(q->FieldByName("devolucao")->AsInteger());
    }
}

void GravaCabecalho(TContextoGravacaoCabecalho& c) {
    const LinhaCabecalho l{c.nota};
    ImportacaoApi(l);                                     // 1
    ChaveRecusadaSefaz(c, l);                             // 2
    SerieProdutorRural(c, l);                             // 3
    ParteInformada(c, l);                                 // 4
    QuaseDuplicada(l);                                    // 5
    EntidadesInativas(l);                                 // 6
    ModeloDocumento(c, l);                                // 7
    auto cat = AbreComChaves(GravacaoCabecalho_sql::Q_Categoria,
                             {{"SEQUENCIAL_CATEGORIA_ENTRADA", ValorDaLinha(l, "SEQUENCIAL_CATEGORIA_ENTRADA")}});
    CategoriaDaNota(c, l, *cat);                          // 8
    const Documentos docs = DocumentosDaChave(c, l);      // 9
    ChaveDeAcesso(c, l, docs);                            // 10
    AutoComplemento(l);                                   // 11
    OrdensEmitidasDepois(l, *cat);                        // 12
    OrigemDevolucaoNova(l, *cat);                         // 13
    RecepcaoDaCategoria(c, l, *cat);                      // 14
    RecepcaoExigida(l, *cat);                             // 15
    // 16, the unified chart of accounts, needs the accounting schema this system does not
    // hold yet: with plano_contas_unificado on the save is refused rather than stored unchecked.
    if (c.planoContasUnificado == 1)
        Erro("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
             "configurá-la no cadastro de Plano de Contas! ");
    DevolucaoComplementarSemOrigem(l, *cat);              // 17
    TravaNumeracaoPropria(c, l);                          // 18
    BoletimAlterado(c, l);                                // 19
    NfeCancelada(l);                                      // 20
    NumeroProprio(c, l, *cat);                            // 21
    OrdensCompraAnimais(c, *cat);                         // 22
    TotalNegativo(l);                                     // 23
    // 24, the stamp number, applies only to country 5860, whose stamp records are not held.
    ContratoDespesa(c, l);                                // 25
    const int recepcaoFisica = PermissaoCategoria(l);     // 26
    if (!c.notaFechada) {                                 // 27
        DataRecepcaoFisica(l, recepcaoFisica);
        MunicipiosFrete(l);
    }
}

}  // namespace compras
