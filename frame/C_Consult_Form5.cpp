#include "frame/C_Consult_Form5.h"

#include "frame/C_OrdenaTitulo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

namespace zelta {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    ToolBar1->addDivider();
    B_Localiza = AdicionaBotao(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    b_detalhe = AdicionaBotao(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                              QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = AdicionaBotao(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = AdicionaBotao(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"), QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->hide();
    ui::bindClick(B_Localiza, this, &TF_Consult_Form5::B_LocalizaClick);
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) { TiraFoco(); }

void TF_Consult_Form5::CliqueTitulo(ui::GridColumn* Column) {
    if (Column) OrdenaColuna(Column->grid(), Column, ordenacao::CliqueTituloEditor5);
}

void TF_Consult_Form5::LigaCliqueTitulo(ui::DataGrid* grade) {
    grade->onTitleClick = [this](QObject*, ui::GridColumn* coluna) { CliqueTitulo(coluna); };
}

} // namespace zelta
