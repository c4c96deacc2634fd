// Attachments tab of the incoming note: the files kept with the note, added
// and changed through the attachment dialog.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::criaAbaAnexos() {
    // The file's bytes are not read with the list; the dialog writes them.
    Q_NotaEntradaAnexos.sql().setText(S("SELECT /*PRG #1754*/ A.ID_NOTA_ENTRADA_ANEXOS, A.SEQUENCIAL_NOTA_ENTRADA, A.DESCRICAO, "
                                        "A.NOME_ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS A "
                                        "WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY A.ID_NOTA_ENTRADA_ANEXOS"));
    Upd_NotaEntradaAnexos.insertSQL().setText(S(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO) "
        "VALUES (:ID_NOTA_ENTRADA_ANEXOS, :SEQUENCIAL_NOTA_ENTRADA, :DESCRICAO, :NOME_ARQUIVO)"));
    Upd_NotaEntradaAnexos.modifySQL().setText(S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET DESCRICAO = :DESCRICAO, "
                                                "NOME_ARQUIVO = :NOME_ARQUIVO WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Upd_NotaEntradaAnexos.deleteSQL().setText(
        S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :OLD_ID_NOTA_ENTRADA_ANEXOS"));
    Q_NotaEntradaAnexos.setCachedUpdates(true);
    Q_NotaEntradaAnexos.setUpdateObject(&Upd_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.afterInsert = [this](db::DataSet& q) {
        q.fieldByName(S("ID_NOTA_ENTRADA_ANEXOS")).setValue(ProximoValorSequence(S("ZELTA_MAT.SQ_NOTA_ENTRADA_ANEXOS")));
        q.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(nota().fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value());
    };

    auto* pagina = new QWidget(tbsAnexos);
    auto* linha = new QHBoxLayout(pagina);
    if (QLayout* l = tbsAnexos->layout()) l->addWidget(pagina);
    else (new QVBoxLayout(tbsAnexos))->addWidget(pagina);
    grd_Anexos = new ui::DataGrid(S("grd_Anexos"), pagina);
    grd_Anexos->setReadOnly(true);
    grd_Anexos->setDataSource(&DS_NotaEntradaAnexos);
    grd_Anexos->addColumn(S("grd_AnexosNOME_ARQUIVO"), S("NOME_ARQUIVO"), S("Arquivo"), 220);
    grd_Anexos->addColumn(S("grd_AnexosDESCRICAO"), S("DESCRICAO"), S("Descrição"), 420);
    linha->addWidget(grd_Anexos, 1);
    auto* botoes = new QVBoxLayout();
    b_add_anexo = new ui::SpeedButton(S("b_add_anexo"), S("Adiciona"), pagina, S("Adiciona um novo registro"));
    b_modifica_anexo = new ui::SpeedButton(S("b_modifica_anexo"), S("Modifica"), pagina, S("Edita o registro corrente"));
    b_exclui_anexo = new ui::SpeedButton(S("b_exclui_anexo"), S("Exclui"), pagina, S("Exclui o registro corrente"));
    for (QWidget* b : {static_cast<QWidget*>(b_add_anexo), static_cast<QWidget*>(b_modifica_anexo), static_cast<QWidget*>(b_exclui_anexo)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);
    ui::bindClick(b_add_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_add_anexoClick);
    ui::bindClick(b_modifica_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_anexoClick);
    ui::bindClick(b_exclui_anexo, this, &TF_Nota_Entrada_Detalhe_Novo::b_exclui_anexoClick);
    F_Anexos = new TF_Nota_Entrada_Detalhe_Anexos_Novo(this);
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_anexoClick(QObject*) {
    if (!b_add_anexo->isEnabled()) return;
    db::Query& n = nota();
    const QVariant chave = n.fieldByName(S("SEQUENCIAL_NOTA_ENTRADA")).value();
    // The attachment belongs to a stored note.
    if (n.state() != db::State::Edit && n.state() != db::State::Insert) n.edit();
    Grava();
    n.edit();
    if (!Q_NotaEntradaAnexos.active()) Q_NotaEntradaAnexos.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
    F_Anexos->NovoRegistro(Q_NotaEntradaAnexos);
    Q_NotaEntradaAnexos.open({{S("SEQUENCIAL_NOTA_ENTRADA"), chave}});
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_anexoClick(QObject*) {
    if (!b_modifica_anexo->isEnabled() || !Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    F_Anexos->AlteraRegistro(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_anexoClick(QObject*) {
    if (!b_exclui_anexo->isEnabled() || !Q_NotaEntradaAnexos.active() || Q_NotaEntradaAnexos.isEmpty()) return;
    F_Anexos->ExcluiRegistro(Q_NotaEntradaAnexos, true, ui::mrNo);
}

} // namespace zelta
