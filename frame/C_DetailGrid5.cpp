#include "frame/C_DetailGrid5.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/U_DataModule_Library.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Translation.h"

namespace zelta {

namespace {

const VarianteEditor& variante5() {
    static const VarianteEditor v{FamiliaJanela::Cinco,
                                  QStringLiteral("Gravar e inserir um registro"),
                                  QStringLiteral("Gravar e fechar a tela"),
                                  QStringLiteral("Fechar a janela"),
                                  QKeySequence(Qt::Key_Return),
                                  /*saidaNaGravacao*/ false,
                                  /*saidaDeQualquerControle*/ true,
                                  /*consultaRestauraEstados*/ true};
    return v;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : TF_DetailGridBase(owner, variante5()) {
    setObjectName(QStringLiteral("F_DetailGrid5"));
    siLang_DetailGrid5 =
        new ui::Translator(this, DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr);
    siLang_DetailGrid5->setObjectName(QStringLiteral("siLang_DetailGrid5"));
    siLang_DetailGrid5->addString(QStringLiteral("IDS_0"), {QStringLiteral("Deseja excluir registro?"),
                                                            QStringLiteral("Desea borrar el registro?"),
                                                            QStringLiteral("Do you delete record?")});
    siLang_DetailGrid5->addString(QStringLiteral("IDS_1"), {QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                                            QStringLiteral("Desea gravar el registro?"),
                                                            QStringLiteral("Do you save record?")});
}

void TF_DetailGrid5::ExcluiRegistro(db::Query& query, bool Pergunta, int Retorno) {
    const int resposta =
        Pergunta ? ui::Dialogs::messageDlg(TextoExcluir(), ui::mtConfirmation, ui::mbYesNo) : Retorno;
    if (resposta != ui::mrYes) return;
    ExcluiLinha(query);
}

void TF_DetailGrid5::Novo() { InsereNovaLinha(); }

void TF_DetailGrid5::Grava() { GravaRegistro(); }

void TF_DetailGrid5::ExecutaOnExit() { ExecutaSaidaDoControle(); }

void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column) {
    if (Column) OrdenaColuna(Column->grid(), Column, ordenacao::CliqueTituloEditor5);
}

void TF_DetailGrid5::LigaCliqueTitulo(ui::DataGrid* grade) {
    grade->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { CliqueTitulo(coluna); };
}

void TF_DetailGrid5::FormCreate(QObject* sender) {
    TF_DetailGridBase::FormCreate(sender);
    if (!FirstTabField) FirstTabField = focusWidget();
}

QString TF_DetailGrid5::TextoExcluir() const { return siLang_DetailGrid5->text(QStringLiteral("IDS_0")); }

QString TF_DetailGrid5::TextoGravar() const { return siLang_DetailGrid5->text(QStringLiteral("IDS_1")); }

} // namespace zelta
