"""report_junit.py: JUnit XML for CI systems: one <testsuite> per student,
one <testcase> per check (classname STUDENT.SESSION, name the check), a
<failure> for each failed check."""
import xml.etree.ElementTree as ET

from . import checks


def write(results, path):
    root = ET.Element("testsuites", name="kanvo-grade")
    total = failed = 0
    for result in results:
        found = checks.of(result)
        suite = ET.SubElement(root, "testsuite", name=result["student"], tests=str(len(found)),
                              failures=str(sum(not c.passed for c in found)), errors="0", skipped="0",
                              time=f"{result['seconds']:.3f}")
        for check in found:
            case = ET.SubElement(suite, "testcase", classname=f"{result['student']}.{check.session}",
                                 name=check.name, time="0")
            if not check.passed:
                ET.SubElement(case, "failure", message=check.output.splitlines()[0] if check.output else "failed",
                              type="kanvo-grade").text = check.output
            else:
                ET.SubElement(case, "system-out").text = check.output
        total += len(found)
        failed += sum(not c.passed for c in found)
    root.set("tests", str(total))
    root.set("failures", str(failed))
    root.set("errors", "0")
    ET.ElementTree(root).write(path, encoding="utf-8", xml_declaration=True)
