#include "frame/U_RelatorioDanfe.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace zelta {

QFont FonteDanfe(double pontos, bool negrito) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

void FormataCamposDanfe(db::DataSet& consulta) {
    for (db::Field* f : consulta.fields()) {
        const QString nome = f->fieldName().toUpper();
        if (nome.startsWith(QStringLiteral("DATA_")))
            f->setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        else if (nome.startsWith(QStringLiteral("QUANTIDADE_COMERCIAL")) || nome.startsWith(QStringLiteral("VALOR_UNITARIO")))
            f->setDisplayFormat(QStringLiteral("#,0.0000"));
        else if (nome.startsWith(QStringLiteral("PESO")))
            f->setDisplayFormat(QStringLiteral("#,0.000"));
        else if (nome.startsWith(QStringLiteral("VALOR")) || nome.startsWith(QStringLiteral("BASE")) ||
                 nome.startsWith(QStringLiteral("ALIQUOTA")) || nome.startsWith(QStringLiteral("TOTAL")))
            f->setDisplayFormat(QStringLiteral("#,0.00"));
    }
}

print::ReportItem& SecaoDanfe(print::Band& banda, const QString& nome, double y, const QString& titulo, double largura) {
    print::ReportItem& t = banda.addLabel(nome, QRectF(0, y, largura, 9), titulo);
    t.font = FonteDanfe(6.5, true);
    return t;
}

print::ReportItem& CelulaDanfe(print::Band& banda, const QString& nome, const QRectF& r, const QString& titulo,
                               const QString& campo, Qt::Alignment alinhamento) {
    banda.addBox(nome + QStringLiteral("Moldura"), r, 0.5);
    print::ReportItem& t = banda.addLabel(nome + QStringLiteral("Titulo"), QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 8), titulo);
    t.font = FonteDanfe(5.5);
    print::ReportItem& v = banda.addField(nome, QRectF(r.left() + 2, r.top() + 9, r.width() - 4, r.height() - 10), campo);
    v.font = FonteDanfe(8);
    v.alignment = alinhamento | Qt::AlignVCenter;
    return v;
}

print::ReportItem& CelulaDanfe(print::Band& banda, const QString& nome, const QRectF& r, const QString& titulo,
                               std::function<QString(const print::ReportContext&)> expressao, Qt::Alignment alinhamento) {
    print::ReportItem& v = CelulaDanfe(banda, nome, r, titulo, QString(), alinhamento);
    v.kind = print::ReportItem::Kind::Expression;
    v.expression = std::move(expressao);
    return v;
}

} // namespace zelta
