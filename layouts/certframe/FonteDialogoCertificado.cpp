#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certframe/FonteDialogoCertificado.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

FonteDialogoCertificado::FonteDialogoCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo,
                                                 const MembroCompleto& membro)
    : d_(dialogo), m_(membro) {}

db::DataSet& FonteDialogoCertificado::relatorio() { return d_.Q_Relatorio; }
print::RDprint& FonteDialogoCertificado::impressora() { return d_.RDprint1; }

bool FonteDialogoCertificado::comestivel() { return ComestivelNotaAvulsa(m_.tagComestivel) == 1; }

int ComestivelNotaAvulsa(const QString& tagComestivel) {
    // By the note's key: a number is unique only within a company and series.
    db::Query q(DataBaseName(), QStringLiteral("Q_Comestivel"));
    const QString tag = tagComestivel.isEmpty() ? QString() : tagComestivel + u' ';
    q.sql().setText(QStringLiteral("SELECT %1DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA NOTA "
                                   "     , ZELTA_MAT.ITEM_NOTA_SERVICO ITEM "
                                   "     , ZELTA_VEN.PRODUTO PROD"
                                   " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA"
                                   "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO "
                                   "   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA")
                        .arg(tag));
    const QVariant chave = (F_Nota_Avulsa && !F_Nota_Avulsa->Q_Nota_Saida.isEmpty())
                               ? QVariant(F_Nota_Avulsa->Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat())
                               : QVariant();
    q.open({{QStringLiteral("NOTA_SAIDA"), chave}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        throw Abort();
    }
    return int(q.fieldByName("COMESTIVEL").asInteger());
}

void FonteDialogoCertificado::inicia() {
    consignatario_ = d_.Q_Relatorio.fieldByName("CONSIGNATARIO").asString();
    embarcador_ = d_.Q_Relatorio.fieldByName("EMBARCADOR").asString();
}

QString FonteDialogoCertificado::observacao(const QVariantHash&) { return d_.Memo1->toPlainText().trimmed(); }

void FonteDialogoCertificado::depoisItem(const PassoFolha& p) {
    d_.VerificaDiversos(p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(),
                        p.atual.value(QStringLiteral("DESTINO")).toString());
}

QVariant FonteDialogoCertificado::campo(const QVariantHash& l, const QString& c) {
    const auto linha = [&l](const char* nome) {
        const QString coluna = QString::fromLatin1(nome);
        if (!l.contains(coluna)) throw Exception(QStringLiteral("Campo não encontrado no relatório: %1").arg(coluna));
        return l.value(coluna).toString();
    };
    const QDate hoje = QDate::currentDate();
    if (c == u"NOTAS") return linha("NOTAS");
    if (c == u"SERIE")
        return m_.serieUmComoTres && d_.edSerie->text() == QStringLiteral("1") ? QStringLiteral("3")
                                                                               : d_.edSerie->text();
    if (c == u"GRAUS")
        return d_.edGrau1->text() == QStringLiteral("0") ? QString() : d_.edGrau1->text() + u' ' + d_.edGrau2->text();
    if (c == u"PONTO_EMBARQUE") return linha("PONTO_EMBARQUE");
    if (c == u"REMETENTE") return linha("REMETENTE");
    if (c == u"MARCA") return m_.estabelecimento;
    if (c == u"CONSIGNATARIO") return consignatario_;
    if (c == u"ORIGEM")
        return QStringLiteral("SIF - ") + (d_.EdtSif->text().trimmed().isEmpty() ? linha("SIF") : d_.EdtSif->text());
    if (c == u"EMBARCADOR") return embarcador_;
    if (c == u"PLACA")
        return d_.edMeioTransporte->text().isEmpty() ? QStringLiteral("ROD: ") + d_.edPlaca->text()
                                                     : d_.edMeioTransporte->text();
    if (c == u"DESTINO") return linha("DESTINO");
    if (c == u"HORA_LACRE") {
        const QTime hora = d_.ZozazoDateTimeEdit3->time();
        return hora == QTime(0, 0) ? m_.semHoraLacre : hora.toString(QStringLiteral("HH:mm:ss"));
    }
    if (c == u"NUMERO_LACRE") return d_.edNumeroLacre->text();
    if (c == u"VIAS") return Picture(QStringLiteral("00"), d_.edVias->value());
    if (c == u"CIDADE") return AlinhaDireita(linha("PONTO_EMBARQUE"), 30);
    if (c == u"DIA") return hoje.toString(QStringLiteral("dd"));
    if (c == u"MES") return MesExtenso(hoje.month());
    if (c == u"ANO") return hoje.toString(m_.anoCurto ? QStringLiteral("yy") : QStringLiteral("yyyy"));
    return linha(c.toLatin1().constData());
}

MembroCompleto MembroAvulso(const QString& estabelecimento, bool serieUmComoTres, const QString& tag) {
    MembroCompleto m;
    m.estabelecimento = estabelecimento;
    m.serieUmComoTres = serieUmComoTres;
    m.tagComestivel = tag;
    return m;
}

DescricaoLayout DescricaoAvulsa(MembroCompleto& membro, DescricaoLayout d, int deslocamento) {
    d.banda->folha->bandaFixa = true;
    if (deslocamento != 0) {
        d.banda->folha->coluna += deslocamento;
        for (std::vector<Posicao>& tabela : membro.tabelas)
            for (Posicao& p : tabela) p.coluna += deslocamento;
    }
    return d;
}

void ImprimeCertificadoAvulsoCompleto(DialogoAvulso* forma, const MembroCompleto& membro) {
    FonteDialogoCertificado fonte(**forma, membro);
    ImprimeCertificadoCompleto(fonte, membro);
}

} // namespace zelta::layouts
