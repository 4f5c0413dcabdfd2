/*
 * Lists one company's cargo manifests and lends its data set to the editor. The buttons end in
 * Edita, which hands this form to the editor, so both work on the same Q_ManifestoCarga row and
 * edit state. Q_ManifestoCargaAfterInsert gives a new row its key, and Q_ManifestoCargaBeforePost
 * stamps it on its first post. Filters reach the query through Parametriza, which Atualizar runs
 * between closing and opening.
 */
#include "freight/ctrc/U_ManifestoCarga.h"

#include <utility>

#include "freight/ctrc/U_ManifestoCarga.sql.h"
#include "freight/ctrc/U_ManifestoCargaDetalhe.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"

TF_ManifestoCarga* F_ManifestoCarga = nullptr;

namespace {

namespace sql = U_ManifestoCarga_sql;

struct Liberta {
    ui::Component* janela;
    ~Liberta() { ui::Free(janela); }
};

void Linhas(core::StringList& destino, const std::vector<std::string>& texto) {
    destino.Clear();
    for (const std::string& l : texto) destino.Add(l);
}

}  // namespace

TF_ManifestoCarga::TF_ManifestoCarga(ui::Component* AOwner, TContextoManifesto contexto)
    : TF_EntryGrid2(AOwner), contexto_(std::move(contexto)) {
    // Creates the components that the lines below dereference, so it must run first.
    CriaComponentes(this);
    MainTable = Q_ManifestoCarga;
    Grid = Grid1;
    Q_ManifestoCarga->SetCachedUpdates(true);
    Linhas(Upd_ManifestoCarga->InsertSQL(), sql::Upd_ManifestoCarga_InsertSQL);
    Linhas(Upd_ManifestoCarga->ModifySQL(), sql::Upd_ManifestoCarga_ModifySQL);
    Linhas(Upd_ManifestoCarga->DeleteSQL(), sql::Upd_ManifestoCarga_DeleteSQL);
    // The list opens on the company it was made for, also when the base shows it.
    Parametriza();
}

TF_ManifestoCarga* TF_ManifestoCarga::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_ManifestoCarga>(AOwner, F_ManifestoCarga, TContextoManifesto{});
}

// Only binds values; the rows change at the next Open. For company 1 with just cbGeradas ticked it
// binds 1, "G" and two empty strings.
void TF_ManifestoCarga::Parametriza() {
    Q_ManifestoCarga->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_ManifestoCarga->ParamByName("Geradas")->SetAsString(cbGeradas->Checked() ? "G" : "");
    Q_ManifestoCarga->ParamByName("Impressos")->SetAsString(cbImpressos->Checked() ? "I" : "");
    Q_ManifestoCarga->ParamByName("Cancelados")->SetAsString(cbCancelados->Checked() ? "C" : "");
}

void TF_ManifestoCarga::Atualizar() {
    Q_ManifestoCarga->Close();
    Parametriza();
    Q_ManifestoCarga->Open();
}

void TF_ManifestoCarga::Q_ManifestoCargaAfterInsert(db::DataSet*) {
    Q_ManifestoCarga->FieldByName("ID_MANIFESTO_CARGA")->SetAsInteger(ProximaSequencia("KORVA_PEC.SQ_MANIFESTO_CARGA"));
    // Tests the public flag, not the bill id in contexto_.frete, so the creator must set it before
    // the insert. With context {1, 1, 123} and the flag still 0, the new manifest starts without a
    // bill.
    if (frete == 1) {
        Q_ManifestoCarga->FieldByName("NUMERO_CTRC")->SetAsInteger(contexto_.numeroCtrc);
        Q_ManifestoCarga->FieldByName("ID_FRETE_CTRC")->SetAsInteger(contexto_.frete);
    }
}

void TF_ManifestoCarga::Q_ManifestoCargaBeforePost(db::DataSet*) {
    // Later changes keep the situation, company and issuing user of the first post.
    if (Q_ManifestoCarga->State() != db::DataSetState::Insert) return;
    if (Q_ManifestoCarga->FieldByName("ID_MANIFESTO_CARGA")->IsNull()) return;
    Q_ManifestoCarga->FieldByName("SITUACAO")->SetAsString("G");
    Q_ManifestoCarga->FieldByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    Q_ManifestoCarga->FieldByName("USUARIO_EMISSAO")->SetAsString(UsuarioAtual());
}

// 0 inserts, 1 changes, any other value deletes. The guard frees the editor on every way out,
// exceptions included.
void TF_ManifestoCarga::Edita(int acao) {
    auto* e = ui::CreateForm<TF_ManifestoCargaDetalhe>(this, F_ManifestoCargaDetalhe, this);
    Liberta l{e};
    if (acao == 0) e->NovoRegistro(Q_ManifestoCarga);
    else if (acao == 1) e->AlteraRegistro(Q_ManifestoCarga);
    else e->ExcluiRegistro(Q_ManifestoCarga);
}

void TF_ManifestoCarga::B_NovoClick(ui::Component*) { Edita(0); }
void TF_ManifestoCarga::B_AlteraClick(ui::Component*) {
    if (!Q_ManifestoCarga->IsEmpty()) Edita(1);
}
void TF_ManifestoCarga::B_ExcluiClick(ui::Component*) {
    if (!Q_ManifestoCarga->IsEmpty()) Edita(2);
}
