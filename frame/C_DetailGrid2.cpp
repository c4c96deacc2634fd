#include "frame/C_DetailGrid2.h"

#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

const VarianteEditor& variante2() {
    static const VarianteEditor v{FamiliaJanela::Classica,
                                  QStringLiteral("Grava e insere um novo registro"),
                                  QStringLiteral("Grava e fecha a tela"),
                                  QStringLiteral("Fechar a tela"),
                                  QKeySequence(Qt::ALT | Qt::Key_Return),
                                  /*saidaNaGravacao*/ true,
                                  /*saidaDeQualquerControle*/ false,
                                  /*consultaRestauraEstados*/ false};
    return v;
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : TF_DetailGridBase(owner, variante2()) {
    setObjectName(QStringLiteral("F_DetailGrid2"));
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& query) { ExcluiRegistro(query, true); }

void TF_DetailGrid2::ExcluiRegistro(db::Query& query, bool Pergunta) {
    if (Pergunta && ui::Dialogs::messageDlg(TextoExcluir(), ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    ExcluiLinha(query);
}

void TF_DetailGrid2::Novo() { InsereNovaLinha(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    GravaRegistro();
}

void TF_DetailGrid2::ExecutaOnExit() { ExecutaSaidaDoControle(); }

QString TF_DetailGrid2::TextoExcluir() const { return QStringLiteral("Deseja excluir registro?"); }

QString TF_DetailGrid2::TextoGravar() const { return QStringLiteral("Dados alterados. Deseja gravar o registro?"); }

} // namespace zelta
