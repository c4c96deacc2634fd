#include "billing/U_AtualizaObservacaoNota.h"

#include "billing/U_Nota_Faturada.h"
#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGrid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelta {

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(TF_Nota_Faturada* notas) : TFilter(nullptr), notas_(notas) {
    setObjectName(QStringLiteral("F_AtualizaObservacaoNota"));
    setCaption(QStringLiteral("Atualizar Observação das Notas "));
    auto* grupo = new QGroupBox(QStringLiteral("Observação Corpo"), this);
    auto* v = new QVBoxLayout(grupo);
    Memo1 = new QPlainTextEdit(grupo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    v->addWidget(Memo1);
    ClientLayout()->addWidget(grupo, 1);
    auto* opcao = new QWidget(this);
    auto* h = new QHBoxLayout(opcao);
    h->addWidget(new QLabel(QStringLiteral("Opção"), opcao));
    ZozazoRadioButton1 = new QRadioButton(QStringLiteral("Sobrepor"), opcao);
    ZozazoRadioButton1->setObjectName(QStringLiteral("ZozazoRadioButton1"));
    ZozazoRadioButton1->setChecked(true);
    ZozazoRadioButton2 = new QRadioButton(QStringLiteral("Acrescentar"), opcao);
    ZozazoRadioButton2->setObjectName(QStringLiteral("ZozazoRadioButton2"));
    h->addWidget(ZozazoRadioButton1);
    h->addWidget(ZozazoRadioButton2);
    h->addStretch(1);
    ClientLayout()->addWidget(opcao);
    resize(480, 260);
}

void TF_AtualizaObservacaoNota::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    const db::Field* f = notas_->Q_Nota_Fiscal.findField(QStringLiteral("OBSERVACOES_CORPO"));
    if (f && !f->isNull()) Memo1->setPlainText(f->asString());
}

// The current text is read in the update itself, so a note another clerk
// added in the meantime is extended, not lost; a printed invoice is left alone.
void TF_AtualizaObservacaoNota::B_OKClick(QObject* sender) {
    db::Query& q = notas_->Q_Nota_Fiscal;
    const QList<db::Bookmark> marcadas = notas_->DBGrid1->selectedBookmarks();
    const bool acrescenta = ZozazoRadioButton2->isChecked();
    const QString texto = Memo1->toPlainText();
    const db::Bookmark atual = q.bookmark();
    QList<QVariant> ids;
    for (const db::Bookmark& b : marcadas) {
        q.gotoBookmark(b);
        ids << q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    }
    if (q.bookmarkValid(atual)) q.gotoBookmark(atual);
    ExecutaNaTransacao(q.database(), [&] {
        db::Query u(DataBaseName());
        u.sql().setText(
            acrescenta ? QStringLiteral("UPDATE /*PRG#6320*/ ZELTA_MAT.NOTA_SAIDA\nSET\n"
                                        "OBSERVACOES_CORPO = OBSERVACOES_CORPO || ' ' || :OBSERVACOES_CORPO\n"
                                        "WHERE\nSEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND SITUACAO = 'G'")
                       : QStringLiteral("UPDATE /*PRG#6320*/ ZELTA_MAT.NOTA_SAIDA\nSET\n"
                                        "OBSERVACOES_CORPO = :OBSERVACOES_CORPO\n"
                                        "WHERE\nSEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND SITUACAO = 'G'"));
        for (const QVariant& id : ids) {
            u.paramByName(QStringLiteral("OBSERVACOES_CORPO")).setValue(texto);
            u.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setValue(id);
            u.execSql();
        }
    });
    notas_->Ativa_Query(notas_->romaneio);
    TFilter::B_OKClick(sender);
}

} // namespace zelta
