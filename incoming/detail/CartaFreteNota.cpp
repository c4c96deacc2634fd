#include "incoming/detail/CartaFreteNota.h"

#include "platform/ui/NumberText.h"
#include <QLayout>
#include <QVBoxLayout>

#include <tuple>

namespace zelta::detalhe_entrada {

QString SqlCartaFrete() {
    return QStringLiteral(
        "SELECT /*PRG #1754*/ CTE.ID_CTE CHAVE_CTE, CTE.NUMERO_DOCUMENTO NUMERO_CTE, "
        "CTE.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_CTE, CF.SEQUENCIAL_CARTA_FRETE CHAVE_CARTA_FRETE, "
        "TO_NUMBER(CTE.SERIE || CTE.NUMERO_DOCUMENTO) NUMERO_CARTA_FRETE, CF.TOTAL_SUBCONTRATACAO VALOR_CARTA_FRETE, "
        "E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA_CTE "
        "FROM ZELTA_FIS.CTE_CARTA_FRETE CF JOIN ZELTA_FIS.CTE CTE ON CTE.ID_CTE = CF.ID_CTE "
        "LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA "
        "WHERE CF.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE");
}

void PreparaCartaFrete(db::Query& carta, const QString& base) {
    carta.setDatabaseName(base);
    carta.sql().setText(SqlCartaFrete());
    carta.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"VALOR_CTE", "VALOR_CARTA_FRETE"})
            ui::setValueKind(q.fieldByName(c), ui::ValueKind::Money);
        // The letter's number is its series followed by the CT-e's number.
        q.fieldByName("NUMERO_CARTA_FRETE").setDisplayFormat(QStringLiteral("0"));
    };
}

ui::DataGrid* MontaGradeCartaFrete(QGroupBox* grupo, db::DataSource* fonte) {
    auto* grade = new ui::DataGrid(QStringLiteral("DBGridCartaFrete"), grupo);
    grade->setReadOnly(true);
    grade->setDataSource(fonte);
    for (auto [campo, titulo, largura] :
         {std::tuple{"CHAVE_CTE", "Chave CTe", 80}, std::tuple{"NUMERO_CTE", "Número CTe", 80},
          std::tuple{"VALOR_CTE", "Valor CTe", 100}, std::tuple{"CHAVE_CARTA_FRETE", "Chave Carta Frete", 110},
          std::tuple{"NUMERO_CARTA_FRETE", "Carta Frete", 90}, std::tuple{"VALOR_CARTA_FRETE", "Vlr Carta Frete", 100},
          std::tuple{"EMPRESA_CTE", "Empresa", 240}})
        grade->addColumn(QStringLiteral("DBGridCartaFrete") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                         QString::fromUtf8(titulo), largura);
    grade->setMaximumHeight(70);
    if (!grupo->layout()) new QVBoxLayout(grupo);
    grupo->layout()->addWidget(grade);
    return grade;
}

void AbreCartaFrete(db::Query& carta, QGroupBox* grupo, const QVariant& sequencialCartaFrete) {
    carta.close();
    if (sequencialCartaFrete.isNull()) {
        grupo->setVisible(false);
        return;
    }
    carta.open({{QStringLiteral("SEQUENCIAL_CARTA_FRETE"), sequencialCartaFrete}});
    grupo->setVisible(true);
}

} // namespace zelta::detalhe_entrada
